/*
** The middle of the run: workspace, then client.generated.ini, then every
** package entry beside it.
*/
#pragma once

#include "package/extraction.h"
#include "package/metadata.h"
#include "package/package_reader.h"

#include <filesystem>
#include <string_view>

namespace tessarwick {

struct PreparedWorkspace {
    std::filesystem::path root;
    ExtractedFiles extracted_files;
};

// A failure part-way throws and leaves everything written so far.
PreparedWorkspace prepare_workspace(std::string_view image, const OpenedPackage& package,
                                    const Metadata& metadata);

}  // namespace tessarwick
