// The Linux tool hashes with libcrypto, which would read the system's
// OpenSSL configuration, or the file OPENSSL_CONF names, when first used. A
// configuration that asks for providers the tool does not carry made
// every inspect fail; none may change what the tool does.
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::read_file;
using test::run_tool;
using test::write_bytes;

TEST(OpenSslConfiguration, AHostileConfigurationChangesNothing) {
    test::ScratchDir dir;
    write_bytes(dir / "stub.exe", test::launcher_stub());
    write_bytes(dir / "meta.txt", "product_name=Game\n");
    write_bytes(dir / "shield.exe", test::windows_program("shield"));
    write_bytes(dir / "launcher.exe", test::windows_program("launcher"));
    const std::vector<std::string> build = {"build",    "--stub",     "stub.exe",   "--metadata",  "meta.txt",
                                            "--output", "client.exe", "shield.exe", "launcher.exe"};
    // This build and the inspection after it run without OPENSSL_CONF and give the bytes and the
    // report that each configuration is measured against.
    ASSERT_EQ(run_tool(dir.path(), build).exit_code, 0);
    const std::string client = read_file(dir / "client.exe");
    const test::ToolResult inspected = run_tool(dir.path(), {"inspect", "client.exe"});
    ASSERT_EQ(inspected.exit_code, 0) << inspected.err;

    // The texts range from valid configurations that leave out the default provider, through one
    // whose module cannot be loaded, to bytes that do not parse. Setting config_diagnostics asks
    // OpenSSL to report configuration errors it would otherwise ignore.
    const struct {
        const char* name;
        const char* text;
    } configurations[] = {
        {"FIPS only",
         "openssl_conf = init\n[init]\nproviders = providers\nalg_section = algorithms\n"
         "[providers]\nfips = fips\nbase = base\n[fips]\nactivate = 1\n[base]\nactivate = 1\n"
         "[algorithms]\ndefault_properties = fips=yes\n"},
        {"the null provider alone",
         "openssl_conf = init\n[init]\nproviders = providers\n"
         "[providers]\nnull = null\n[null]\nactivate = 1\n"},
        {"a provider that is not there, with diagnostics",
         "config_diagnostics = 1\nopenssl_conf = init\n[init]\nproviders = providers\n"
         "[providers]\nmissing = missing\n[missing]\nmodule = /nonexistent/provider.so\nactivate = 1\n"},
        {"not a configuration", "config_diagnostics = 1\n[[[\n\xFF\n"},
    };
    for (const auto& configuration : configurations) {
        SCOPED_TRACE(configuration.name);
        write_bytes(dir / "openssl.cnf", configuration.text);
        // An assignment in front of the command sets the variable for that command alone. The path
        // is quoted for the shell, and the trailing space keeps it apart from the tool's name.
        const std::string setup = "OPENSSL_CONF=" + test::shell_quoted((dir / "openssl.cnf").string()) + " ";
        const test::ToolResult again = run_tool(dir.path(), {"inspect", "client.exe"}, setup);
        EXPECT_EQ(again.exit_code, 0);
        // Silence is required too: a tool that works but prints a complaint about the
        // configuration fails.
        EXPECT_EQ(again.err, "");
        EXPECT_EQ(again.out, inspected.out);
        // With the old client gone, the comparison below can only see what this build wrote. The
        // next round then inspects the new file.
        std::filesystem::remove(dir / "client.exe");
        EXPECT_EQ(run_tool(dir.path(), build, setup).exit_code, 0);
        // Compared as a truth value so that a failure does not print two whole binaries.
        EXPECT_TRUE(read_file(dir / "client.exe") == client) << "built otherwise";
    }
}

}  // namespace
}  // namespace tessarwick
