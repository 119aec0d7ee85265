/*
** Each key line is made from the launcher's key table: the key and the
** value client.generated.ini gives it when absent, which every other place
** that reads the key reads alike. agent_name has no such value (the
** classic launch starts no agent without it, the native mode starts
** tessarwick-agent.exe), nor have original_filename and internal_name (the
** client's version information names the client's own file without them,
** client.generated.ini the launcher's), so they get no line, only a
** comment: a client built from the starter behaves as one with no metadata
** at all, also once an operator turns agent_enabled on.
*/
#include "client/projects/starter_metadata.h"

#include "config/metadata_keys.h"

#include <string>
#include <vector>

namespace tessarwick::client {
namespace {

// Comment lines, then one line for each key.
struct Part {
    std::string comment;
    std::vector<MetadataKey> keys;
};

std::string compose() {
    using Key = MetadataKey;
    const Part parts[] = {
        {"# Tessarwick client metadata, from tessarwick-pack init.\n"
         "# One setting per line: the key, an equals sign and the value, nothing\n"
         "# trimmed. The launcher skips every line without an equals sign (such\n"
         "# as these) and every line that begins with one. Keys are exact: letter\n"
         "# case and spaces count. When a key is given twice, the last line wins.\n"
         "# Every key below has the value the launcher uses when it is absent.\n"
         "# docs/metadata.md describes each key.\n"
         "\n"
         "# The mode: classic (the launcher starts the shield program and the game\n"
         "# launcher) unless native_mode is one of the truth words 1, true, yes\n"
         "# or on, exactly so written.\n",
         {Key::native_mode}},
        {"\n# The first part of the run folder's name, and the native window's title.\n", {Key::product_name}},
        {"\n"
         "# The client's version information (its file properties); the started\n"
         "# programs find these in client.generated.ini too. No original_filename\n"
         "# or internal_name line is written: without them the version\n"
         "# information names the client's own file (Game.exe and Game for a\n"
         "# client built as Game.exe), and client.generated.ini the launcher's\n"
         "# (Tessarwick.Launcher.exe and Tessarwick.Launcher).\n",
         {Key::version, Key::company_name, Key::file_description, Key::copyright}},
        {"\n# The packaged programs, by entry name (exact, letter case included).\n",
         {Key::launcher_name, Key::shield_name}},
        {std::string("# The proxy agent. No agent_name line is written, because its default\n"
                     "# depends on the mode: without one the native mode starts (and\n"
                     "# client.generated.ini names) ") +
             kDefaultAgentName +
             ", while the classic mode\n"
             "# starts no agent. For an agent in the classic mode, write an agent_name\n"
             "# line with its entry name and make agent_enabled a truth word; the\n"
             "# native mode always starts its agent.\n",
         {Key::agent_enabled}},
        {"\n# For the started programs only, in client.generated.ini.\n", {Key::output_name}},
        {"\n"
         "# Classic mode: only the exact text launcher,shield starts the game\n"
         "# launcher first; any other text starts the shield program first.\n",
         {Key::launch_order}},
        {"# The argument text of each program, passed on exactly as written.\n",
         {Key::launcher_args, Key::shield_args}},
        {"# The pause between the first and the second start, in milliseconds: a\n"
         "# whole number; 500 when the text is not one, 0 when it is negative.\n",
         {Key::shield_wait_ms}},
        {"# Only a truth word removes the run folder at the end of the run.\n", {Key::cleanup}},
        {"\n# The proxy nodes, handed to the agent unchanged.\n", {Key::nodes}},
        {"\n"
         "# Routes for the proxy agent, one line each: route. and the route's name,\n"
         "# an equals sign, then five fields separated by commas: service id,\n"
         "# protocol, node port, server port, enabled. To use the example below,\n"
         "# delete the equals sign at the start of its line.\n"
         "=route.game=1,tcp,700,270,true\n",
         {}},
    };
    std::string text;
    for (const Part& part : parts) {
        text += part.comment;
        for (const MetadataKey key : part.keys) {
            text.append(key_name(key)).append("=").append(default_at(key, ReadPlace::runtime_config).text());
            text += '\n';
        }
    }
    return text;
}

}  // namespace

std::string_view starter_metadata() {
    static const std::string text = compose();
    return text;
}

}  // namespace tessarwick::client
