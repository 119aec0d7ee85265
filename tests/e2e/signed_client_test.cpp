// Clients signed after they were built, as operators sign them: with
// osslsigncode and a throwaway certificate made by openssl for this run.
// A signed client starts exactly as the unsigned one; its signature covers
// the package, for osslsigncode and for Windows' own check (tw-trust); a
// signed file the launcher cannot use shows the same message as unsigned.
#include "client/building/package_layout.h"
#include "launcher_session.h"
#include "package/signed_file.h"
#include "tool_run.h"
#include "wine.h"

#include <future>
#include <sstream>

namespace tessarwick::e2e {
namespace {

constexpr std::uint32_t kTrustBadDigest = 0x80096010;    // TRUST_E_BAD_DIGEST
constexpr std::uint32_t kTrustNoSignature = 0x800B0100;  // TRUST_E_NOSIGNATURE
constexpr std::uint32_t kUntrustedRoot = 0x20;           // CERT_TRUST_IS_UNTRUSTED_ROOT

// `command` in a shell, its output into `output`; its exit status.
int shell(const std::string& command, const std::filesystem::path& output) {
    const int status = std::system((command + " >" + test::shell_quoted(output.string()) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A throwaway self-signed code-signing certificate and its key.
void make_certificate(const std::filesystem::path& certificate, const std::filesystem::path& key) {
    const std::filesystem::path log = key.string() + ".log";
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Tessarwick test signer' "
        "-addext extendedKeyUsage=codeSigning -addext basicConstraints=critical,CA:TRUE -keyout " +
        test::shell_quoted(key.string()) + " -out " + test::shell_quoted(certificate.string());
    ASSERT_EQ(shell(command, log), 0) << read_file(log);
}

class SignedClient : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(make_certificate(certificate(), key()));
    }

    // The signer's certificate, which is its own root.
    std::filesystem::path certificate() const { return dir() / "signer.pem"; }
    std::filesystem::path key() const { return dir() / "signer.key"; }

    // `client` signed by osslsigncode, as signed-<name> beside it.
    std::filesystem::path sign(const std::filesystem::path& client) {
        const std::filesystem::path signed_client = client.parent_path() / ("signed-" + client.filename().string());
        const std::filesystem::path log = signed_client.string() + ".log";
        const int status =
            shell("osslsigncode sign -h sha256 -certs " + test::shell_quoted(certificate().string()) + " -key " +
                      test::shell_quoted(key().string()) + " -in " + test::shell_quoted(client.string()) + " -out " +
                      test::shell_quoted(signed_client.string()),
                  log);
        EXPECT_EQ(status, 0) << read_file(log);
        return signed_client;
    }

    // The two runs start the same programs with the same command lines and
    // leave the same files in their workspaces; only the process identifier
    // in the workspace's name differs.
    void expect_same_run(const RunResult& unsigned_run, const RunResult& signed_run, const std::string& product) {
        EXPECT_EQ(signed_run.exit_code, unsigned_run.exit_code);
        EXPECT_EQ(signed_run.boxes.size(), unsigned_run.boxes.size());
        const std::filesystem::path unsigned_root = workspace(product, unsigned_run.pid);
        const std::filesystem::path signed_root = workspace(product, signed_run.pid);
        ASSERT_EQ(signed_run.programs.size(), unsigned_run.programs.size());
        for (std::size_t i = 0; i < signed_run.programs.size(); ++i) {
            const ProgramSeen& expected = unsigned_run.programs[i];
            const ProgramSeen& seen = signed_run.programs[i];
            EXPECT_EQ(seen.name, expected.name);
            EXPECT_EQ(in_workspace(seen.command_line, signed_root), in_workspace(expected.command_line, unsigned_root));
            EXPECT_EQ(in_workspace(seen.working_directory, signed_root),
                      in_workspace(expected.working_directory, unsigned_root));
        }
        ASSERT_EQ(tree(signed_root), tree(unsigned_root));
        for (const std::string& file : tree(unsigned_root)) {
            EXPECT_TRUE(read_file(signed_root / file) == read_file(unsigned_root / file)) << file;
        }
    }

    // `text` with the workspace's path written as <workspace>.
    static std::string in_workspace(std::string text, const std::filesystem::path& root) {
        const std::string path = windows_path(root);
        for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
            text.replace(at, path.size(), "<workspace>");
        }
        return text;
    }
};

TEST_F(SignedClient, StartsInBothModesExactlyAsTheUnsignedClient) {
    const std::filesystem::path classic = build_client("product_name=Signed\nshield_wait_ms=0\n",
                                                       {fake("shield.exe"), fake("launcher.exe")}, "classic.exe");
    const std::filesystem::path native =
        build_client("product_name=Native\nnative_mode=1\n", {fake("tessarwick-agent.exe")}, "native.exe");
    RunOptions window;
    window.actions = {"programs:1", "dump", "close"};
    window.env["TW_FAKE_WAIT_MS_tessarwick-agent.exe"] = "forever";
    const auto run_both = [&](const std::filesystem::path& client, const RunOptions& options) {
        std::future<RunResult> signed_run = std::async(std::launch::async, [&] { return run(sign(client), options); });
        const RunResult unsigned_run = run(client, options);
        return std::pair{unsigned_run, signed_run.get()};
    };

    const auto [classic_unsigned, classic_signed] = run_both(classic, {});
    EXPECT_EQ(classic_signed.exit_code, 0u);
    EXPECT_EQ(classic_signed.programs.size(), 2u);
    expect_same_run(classic_unsigned, classic_signed, "Signed");

    const auto [native_unsigned, native_signed] = run_both(native, window);
    EXPECT_EQ(native_signed.exit_code, 0u);
    ASSERT_EQ(native_signed.windows.size(), 1u);
    EXPECT_EQ(native_signed.windows[0].title, "Native");
    EXPECT_EQ(native_signed.programs.size(), 1u);
    expect_same_run(native_unsigned, native_signed, "Native");
}

TEST_F(SignedClient, TheSignatureCoversThePackageForOsslsigncodeAndWindows) {
    const std::filesystem::path client =
        build_client("product_name=Covered\n", {fake("shield.exe"), fake("launcher.exe")});
    const std::filesystem::path signed_client = sign(client);
    // One byte of the metadata text, inside the package, changed.
    std::string bytes = read_file(signed_client);
    bytes[client::trailer_package_offset(without_signature(bytes)) + 24] ^= 1;
    const std::filesystem::path changed = dir() / "changed.exe";
    test::write_bytes(changed, bytes);

    const auto verify = [&](const std::filesystem::path& file) {
        const std::filesystem::path log = dir() / (file.stem().string() + ".verify");
        const int status = shell("osslsigncode verify -CAfile " + test::shell_quoted(certificate().string()) + " -in " +
                                     test::shell_quoted(file.string()),
                                 log);
        return std::pair{status, read_file(log)};
    };
    const auto [intact_status, intact] = verify(signed_client);
    EXPECT_EQ(intact_status, 0) << intact;
    EXPECT_NE(intact.find("Signature verification: ok"), std::string::npos) << intact;
    const auto [changed_status, mismatch] = verify(changed);
    EXPECT_NE(changed_status, 0) << mismatch;
    EXPECT_NE(mismatch.find("MISMATCH"), std::string::npos) << mismatch;

    // Windows' check, with the test's root trusted and with an unrelated one.
    const auto trust = [&](const std::filesystem::path& root) {
        const std::filesystem::path out = dir() / (root.stem().string() + ".trust");
        const CommandResult result =
            run_wine(helper_program("tw-trust"),
                     {"--out", windows_path(out), "--root", windows_path(root), windows_path(signed_client),
                      windows_path(changed), windows_path(client)},
                     std::chrono::seconds(60));
        EXPECT_EQ(result.exit_status, 0);
        std::vector<Fields> lines;
        std::istringstream in(read_file(out));
        for (std::string line; std::getline(in, line);) lines.push_back(parse_record(line).second);
        return lines;
    };
    const std::vector<Fields> trusted = trust(certificate());
    ASSERT_EQ(trusted.size(), 3u);
    EXPECT_EQ(trusted[0].at("result"), "0") << "the signed client is accepted";
    EXPECT_EQ(trusted[0].at("chain"), "0") << "up to the trusted root";
    EXPECT_EQ(trusted[1].at("result"), std::to_string(kTrustBadDigest)) << "a changed package byte is found";
    EXPECT_EQ(trusted[1].at("object"), std::to_string(kTrustBadDigest));
    EXPECT_EQ(trusted[2].at("result"), std::to_string(kTrustNoSignature));
    // Wine's policy accepts a chain to an untrusted root, which Windows
    // refuses (CERT_E_UNTRUSTEDROOT); the chain itself says what is wrong.
    ASSERT_NO_FATAL_FAILURE(make_certificate(dir() / "other.pem", dir() / "other.key"));
    const std::vector<Fields> untrusted = trust(dir() / "other.pem");
    ASSERT_EQ(untrusted.size(), 3u);
    EXPECT_EQ(untrusted[0].at("chain"), std::to_string(kUntrustedRoot));
}

TEST_F(SignedClient, ASignedFileTheLauncherCannotUseShowsTheUnsignedMessage) {
    std::filesystem::copy_file(launcher_stub(), dir() / "stub.exe");
    test::PackageImage version_2;
    version_2.metadata = "product_name=Two\n";
    version_2.trailer_version = 2;
    const std::filesystem::path signed_stub = sign(dir() / "stub.exe");
    const std::filesystem::path signed_version_2 = sign(craft_client(version_2, "version-2.exe"));

    // A package after the signature: the table no longer ends the file, which
    // is read whole, so its last package is the one that runs.
    test::PackageImage appended;
    appended.metadata = "product_name=Appended\nshield_wait_ms=0\n";
    appended.entries = {{"shield.exe", read_file(helper_program("tw-fake"))},
                        {"launcher.exe", read_file(helper_program("tw-fake"))}};
    const std::filesystem::path signed_client =
        sign(build_client("product_name=Signed\n", {fake("shield.exe"), fake("launcher.exe")}));
    appended.stub = read_file(signed_client);
    const std::filesystem::path after_table = dir() / "after-table.exe";
    test::write_bytes(after_table, appended.build());

    std::future<RunResult> stub_run = std::async(std::launch::async, [&] { return run(signed_stub); });
    std::future<RunResult> version_run = std::async(std::launch::async, [&] { return run(signed_version_2); });
    const RunResult appended_run = run(after_table);
    EXPECT_EQ(reported_failure(stub_run.get()), "不是 Tessarwick 生成的客户端");
    EXPECT_EQ(reported_failure(version_run.get()), "不支持的 payload 版本");
    EXPECT_EQ(appended_run.exit_code, 0u);
    EXPECT_TRUE(appended_run.boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(workspace("Appended", appended_run.pid) / "client.generated.ini"));
}

}  // namespace
}  // namespace tessarwick::e2e
