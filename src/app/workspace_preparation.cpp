/*
 * Creates and fills the run's folder, returning its path with the extracted files.
 */
#include "app/workspace_preparation.h"

#include "config/runtime_config.h"
#include "workspace/temp_root.h"

namespace tessarwick {

PreparedWorkspace prepare_workspace(std::string_view image, const OpenedPackage& package,
                                    const Metadata& metadata) {
    PreparedWorkspace workspace;
    workspace.root = temp_root(metadata);
    // Must precede the extraction, so that a package entry of the same name wins.
    write_runtime_config(workspace.root, metadata);
    workspace.extracted_files = extract_package_files(image, package, workspace.root);
    return workspace;
}

}  // namespace tessarwick
