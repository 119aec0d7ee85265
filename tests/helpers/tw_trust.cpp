// tw-trust: Windows' own Authenticode check of files, the one a player's
// machine makes of a signed program: WinVerifyTrust with the generic
// verify action, no user interface, no revocation check (a throwaway
// certificate has nowhere to be revoked).
//
// usage: tw-trust --out RESULT --root CERT FILE...
// CERT (DER or PEM) is added to the current user's trusted root
// certificates while the files are checked, and removed again, so the
// prefix keeps no test certificate. One record line per FILE, into RESULT:
//   trust  file=FILE  result=N  object=N  signature=N  certificate=N  policy=N  chain=N
// result is what WinVerifyTrust returned, as an unsigned 32-bit number;
// object to policy are the errors the trust provider recorded at each of
// its steps (0 where the step passed or was not reached), which tell how
// far the check got; chain is the error status of the certificate chain
// built for the first signer (CERT_TRUST_* flags; "none" without one).
#include "record_line.h"

#include <vector>

#include <wincrypt.h>
#include <softpub.h>
#include <wintrust.h>

using namespace tw_helpers;

namespace {

unsigned long long step_error(const CRYPT_PROVIDER_DATA* data, DWORD step) {
    if (data == nullptr || data->padwTrustStepErrors == nullptr || step >= data->cdwTrustStepErrors) return 0;
    return data->padwTrustStepErrors[step];
}

// The trust errors of the chain the provider built for the first signer:
// CERT_TRUST_IS_UNTRUSTED_ROOT and the like; none when it built none.
std::string chain_status(CRYPT_PROVIDER_DATA* data) {
    const CRYPT_PROVIDER_SGNR* signer = data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
    if (signer == nullptr || signer->pChainContext == nullptr) return "none";
    return std::to_string(signer->pChainContext->TrustStatus.dwErrorStatus);
}

std::string check(const std::wstring& path) {
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof file;
    file.pcwszFilePath = path.c_str();
    WINTRUST_DATA trust{};
    trust.cbStruct = sizeof trust;
    trust.dwUIChoice = WTD_UI_NONE;
    trust.fdwRevocationChecks = WTD_REVOKE_NONE;
    trust.dwUnionChoice = WTD_CHOICE_FILE;
    trust.pFile = &file;
    trust.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG result = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    CRYPT_PROVIDER_DATA* data = WTHelperProvDataFromStateData(trust.hWVTStateData);
    const std::string line = "trust" + field("file", path) + field("result", static_cast<DWORD>(result)) +
                             field("object", step_error(data, TRUSTERROR_STEP_FINAL_OBJPROV)) +
                             field("signature", step_error(data, TRUSTERROR_STEP_FINAL_SIGPROV)) +
                             field("certificate", step_error(data, TRUSTERROR_STEP_FINAL_CERTPROV)) +
                             field("policy", step_error(data, TRUSTERROR_STEP_FINAL_POLICYPROV)) +
                             "\tchain=" + chain_status(data) + "\n";
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    return line;
}

// The certificate of CERT, in either encoding.
PCCERT_CONTEXT load_certificate(const std::wstring& path) {
    const void* found = nullptr;
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, path.c_str(), CERT_QUERY_CONTENT_FLAG_CERT,
                          CERT_QUERY_FORMAT_FLAG_ALL, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &found)) {
        return nullptr;
    }
    return static_cast<PCCERT_CONTEXT>(found);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 6 || std::wstring(argv[1]) != L"--out" || std::wstring(argv[3]) != L"--root") return 2;
    const PCCERT_CONTEXT root = load_certificate(argv[4]);
    const HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    PCCERT_CONTEXT added = nullptr;
    // The chain engine reads the store from the registry: the change is
    // written there before the first check, and again when it is undone.
    if (root == nullptr || store == nullptr ||
        !CertAddCertificateContextToStore(store, root, CERT_STORE_ADD_REPLACE_EXISTING, &added) ||
        !CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr)) {
        return 3;
    }
    std::string lines;
    for (int i = 5; i < argc; ++i) lines += check(argv[i]);
    CertDeleteCertificateFromStore(added);  // frees `added` too
    CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    CertCloseStore(store, 0);
    CertFreeCertificateContext(root);
    return append_to_file(argv[2], lines) ? 0 : 1;
}
