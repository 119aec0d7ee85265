/*
** tessarwick-pack: builds a client from a stub, a metadata file and the
** programs to package.
*/
#include "client_builder.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

// Reads the command line into a ClientSpec and hands it to build_client. Options may come in any
// order, mixed with entries, which are packaged in the order given. The exit code is 0 for a built
// client, 1 for a failed build and 2 for wrong usage.
constexpr const char* kUsage =
    "usage: tessarwick-pack build --stub STUB --metadata FILE --output CLIENT [ENTRY]...\n"
    "  ENTRY is a file, packaged under its file name, or NAME=FILE.\n";

tessarwick::pack::EntrySource parse_entry(const std::string& argument) {
    // Only the first equals sign splits: "a=b=c" packages the file "b=c" as "a". A bare path
    // containing one is therefore split too.
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
        const std::filesystem::path path = std::filesystem::u8path(argument);
        return {path.filename().u8string(), path};
    }
    return {argument.substr(0, equals), std::filesystem::u8path(argument.substr(equals + 1))};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "build") != 0) {
        std::cerr << kUsage;
        return 2;
    }
    tessarwick::pack::ClientSpec spec;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool has_value = i + 1 < argc;
        if (argument == "--stub" && has_value) {
            spec.stub = std::filesystem::u8path(argv[++i]);
        } else if (argument == "--metadata" && has_value) {
            spec.metadata = std::filesystem::u8path(argv[++i]);
        } else if (argument == "--output" && has_value) {
            spec.output = std::filesystem::u8path(argv[++i]);
        } else {
            spec.entries.push_back(parse_entry(argument));
        }
    }
    // An option left out and one given an empty value look the same here. Entries are not
    // required.
    if (spec.stub.empty() || spec.metadata.empty() || spec.output.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        tessarwick::pack::build_client(spec);
    } catch (const std::exception& failure) {
        std::cerr << "tessarwick-pack: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
