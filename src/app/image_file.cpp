/*
** A read that falls short is reported as unreadable rather than left as
** zeros for the package checks to misreport as a foreign file. A signature
** is cut off in the buffer that was read, so a signed file costs no second
** read and no copy.
*/
#include "app/image_file.h"

#include "failure/launcher_failure.h"
#include "package/package_reader.h"
#include "package/signed_file.h"
#include "workspace/file_io.h"

#include <fstream>

namespace tessarwick {

std::string read_image_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw_failure(Failure::self_unreadable);

    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    require_trailer_room(size);

    std::string image(static_cast<std::size_t>(size), '\0');
    if (!read_in_parts(file, image)) throw_failure(Failure::self_unreadable);
    image.resize(without_signature(image).size());
    return image;
}

}  // namespace tessarwick
