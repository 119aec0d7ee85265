// Runs the built tessarwick-pack as a pipeline would: arguments, exit code,
// standard output and standard error. Also a JSON reader for its --json
// output (Python's parser, so the tool's JSON is checked by another one).
#pragma once

#include "test_files.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace tessarwick::test {

struct ToolResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

inline std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the tool in `dir` (relative paths in `arguments` are taken from
// there), in English whatever the tests' own locale, after the shell
// commands `setup` (such as a ulimit, or another language). Its output goes
// to files beside `dir`, never into it.
inline ToolResult run_tool(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                           const std::string& setup = "") {
    const std::string out_file = dir.string() + ".stdout";
    const std::string err_file = dir.string() + ".stderr";
    std::string command =
        "cd " + shell_quoted(dir.string()) + " && export LC_ALL=C; " + setup + shell_quoted(TW_PACK_EXE);
    for (const std::string& argument : arguments) command += " " + shell_quoted(argument);
    command += " >" + shell_quoted(out_file) + " 2>" + shell_quoted(err_file) + " </dev/null";
    const int status = std::system(command.c_str());
    ToolResult result;
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read_file(out_file);
    result.err = read_file(err_file);
    std::filesystem::remove(out_file);
    std::filesystem::remove(err_file);
    return result;
}

// Evaluates `expression` over the parsed JSON `d` and returns it as ASCII
// JSON; "invalid JSON" when Python cannot parse the text.
inline std::string json_query(const std::filesystem::path& dir, const std::string& json, const std::string& expression) {
    const std::filesystem::path file = dir.string() + ".json";
    write_bytes(file, json);
    const std::string script = "import json,sys\n"
                               "try: d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                               "except ValueError: print('invalid JSON', end=''); sys.exit()\n"
                               "print(json.dumps(" + expression + ", ensure_ascii=True), end='')\n";
    const std::string out_file = dir.string() + ".query";
    const std::string command = "python3 -c " + shell_quoted(script) + " " + shell_quoted(file.string()) + " >" +
                                shell_quoted(out_file);
    std::system(command.c_str());
    const std::string answer = read_file(out_file);
    std::filesystem::remove(file);
    std::filesystem::remove(out_file);
    return answer;
}

inline bool have_python() {
    return std::system("python3 -c '' >/dev/null 2>&1") == 0;
}

// Every file under `dir` with its bytes: a refusal must leave this as it was.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = std::filesystem::relative(item.path(), dir).string();
        files[name] = item.is_regular_file() ? read_file(item.path()) : std::string("<not a file>");
    }
    return files;
}

}  // namespace tessarwick::test
