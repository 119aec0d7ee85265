/*
 * Runs the launcher as one chain: the image is read, its package opened, the metadata parsed, the
 * workspace filled, and the chosen mode's result returned.
 */
#include "app/launcher_run.h"

#include "app/mode_selection.h"
#include "app/self_image.h"
#include "app/workspace_preparation.h"
#include "package/metadata.h"
#include "package/package_reader.h"

namespace tessarwick {

int run_launcher() {
    const std::string image = read_self_image();
    const OpenedPackage package = open_package(image);
    const Metadata metadata = parse_metadata(package.metadata_text);
    const PreparedWorkspace workspace = prepare_workspace(image, package, metadata);
    return run_selected_mode(metadata, workspace);
}

}  // namespace tessarwick
