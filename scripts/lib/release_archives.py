#!/usr/bin/env python3
# Makes the release archives from built trees, with the project's install
# rules (packaging/CMakeLists.txt), and checks what goes into them:
#
#   tessarwick-<version>-windows-x64.zip     the Windows build, whole
#   tessarwick-<version>-linux-x64.tar.gz    the Linux build's tool and docs,
#                                            with the Windows build's stub
#   SHA256SUMS                               of the archives made
#
# Both hold sample-metadata.txt, written by `tessarwick-pack init`.
#
#   release_archives.py --windows-build DIR [--linux-build DIR [--any-linux-build]] [--tool PROGRAM] --out DIR
#
# PROGRAM is the tessarwick-pack that runs `init` here (default: the Linux
# build's). Without --linux-build only the Windows archive is made.
# --any-linux-build takes a Linux build that is not a release build (the
# tests' own, which links its libraries as the system has them): how the
# tool is linked is not checked; the archive is laid out as the release's.
#
# The archives are the same bytes whenever the executables are: entries in
# name order, each with the time SOURCE_DATE_EPOCH (which must be set),
# owner 0, and mode 755 or 644.
#
# The checks: the Windows executables import only Windows' own DLLs; the
# Linux tool needs only the C and C++ run-times, no newer than promised,
# is linked with full RELRO and reports this version; every library linked
# into an executable (from its linker map) has its notice in notices/.
import argparse
import gzip
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

SAMPLE = "sample-metadata.txt"

# Where linked code comes from, by the path of its archive or object, and
# the notice its licence asks for (None: no notice is needed).
NOTICES = [
    # the mingw-w64 run-time: start-up objects, libmingw32, libmingwex, the
    # import libraries and winpthreads
    (r"^/usr/x86_64-w64-mingw32/lib/[^/]+$", "mingw-w64.txt"),
    (r"^/usr/lib/gcc/[^/]+/[^/]+/(libstdc\+\+|libsupc\+\+|libgcc|libgcc_eh)\.a$", "gcc-runtime.txt"),
    (r"^/usr/lib/gcc/[^/]+/[^/]+/crt(begin|end)S?\.o$", "gcc-runtime.txt"),
    (r"^/usr/lib/x86_64-linux-gnu/libcrypto\.a$", "openssl.txt"),
    # glibc's start-up files, which its licence lets any program contain
    (r"^/usr/lib/x86_64-linux-gnu/(Scrt1\.o|crti\.o|crtn\.o|libc_nonshared\.a)$", None),
]

# What a Windows executable of the release may import: Windows' own DLLs.
# A run-time or library DLL (libstdc++-6.dll, libcrypto-3-x64.dll, ...)
# would have to be linked statically instead.
WINDOWS_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll", "kernel32.dll",
    "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll",
    "version.dll",
}
# What the Linux tool may need: the C and C++ run-times, which every glibc
# system has; any other library is linked statically. And the oldest
# versions of them it runs with (docs/releasing.md), which a change must
# not raise unnoticed: glibc 2.34 and the libstdc++ of GCC 11.
LINUX_LIBRARIES = {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2", "libstdc++.so.6", "libgcc_s.so.1"}
LINUX_FLOOR = {"GLIBC": (2, 34), "GLIBCXX": (3, 4, 29)}


class ReleaseError(Exception):
    pass


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise ReleaseError(f"{' '.join(command)} failed (exit {result.returncode}):\n{result.stderr.strip()}")
    return result.stdout


def project_version(build):
    header = os.path.join(build, "generated", "tessarwick_version.h")
    try:
        with open(header, encoding="utf-8") as text:
            return re.search(r'#define TW_VERSION "([^"]+)"', text.read()).group(1)
    except (OSError, AttributeError):
        raise ReleaseError(f"no project version in {header}: is {build} a configured build of this project?")


def source_date_epoch():
    try:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    except (KeyError, ValueError):
        raise ReleaseError("SOURCE_DATE_EPOCH must give the archives' time, in seconds since 1970 "
                           "(scripts/release sets it to the commit's)")


def write_sample(tool, path):
    """The sample metadata: what `tessarwick-pack init` writes for an operator."""
    result = subprocess.run([tool, "init", "--output", path], capture_output=True, text=True)
    if result.returncode != 0 or not os.path.isfile(path):
        raise ReleaseError(f"`{tool} init --output {path}` did not write the sample metadata file (exit {result.returncode}): "
                           f"{result.stderr.strip() or 'no message'}\nThe release needs `tessarwick-pack init --output FILE`.")


def install(build, prefix, component=None):
    command = ["cmake", "--install", build, "--prefix", prefix]
    run(command + (["--component", component] if component else []))


def linked_inputs(map_path):
    """The archives and objects outside the build tree that the linker took
    code from: archive members it included, and every object it loaded."""
    inputs = set()
    in_members = False
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if line.startswith("Archive member included"):
                in_members = True
                continue
            if in_members and re.match(r"^(Discarded input sections|Memory Configuration|Allocating common)", line):
                in_members = False
            member = re.match(r"^(/\S+\.a)\(", line) if in_members else None
            loaded = re.match(r"^LOAD (/\S+\.o)$", line.rstrip())
            for found in (member, loaded):
                if found:
                    inputs.add(os.path.normpath(found.group(1)))
    return inputs


def check_notices(build, stage, executables):
    own = os.path.abspath(build) + os.sep
    for executable in executables:
        name = os.path.basename(executable)
        map_path = os.path.join(build, "link-maps", name + ".map")
        if not os.path.isfile(map_path):
            raise ReleaseError(f"no linker map {map_path} for {name}: build it with the project's CMake files")
        for linked in sorted(linked_inputs(map_path)):
            if linked.startswith(own):
                continue
            rules = [notice for pattern, notice in NOTICES if re.match(pattern, linked)]
            if not rules:
                raise ReleaseError(f"{name} contains code from {linked}, which has no notice: add its licence to "
                                   "packaging/notices and a line for it to NOTICES in scripts/lib/release_archives.py")
            if rules[0] and not os.path.isfile(os.path.join(stage, "notices", rules[0])):
                raise ReleaseError(f"{name} contains code from {linked}, but notices/{rules[0]} is not in the archive")


def check_windows_imports(executable):
    dump = run(["x86_64-w64-mingw32-objdump", "-p", executable])
    for dll in re.findall(r"DLL Name: (\S+)", dump):
        if dll.lower() not in WINDOWS_DLLS:
            raise ReleaseError(f"{os.path.basename(executable)} imports {dll}, which is not part of Windows: link it "
                               f"statically (or, for a Windows DLL, add it to WINDOWS_DLLS)")


def check_linux_libraries(executable):
    name = os.path.basename(executable)
    dump = run(["readelf", "--dynamic", executable])
    segments = run(["readelf", "--program-headers", "--wide", executable])
    if "GNU_RELRO" not in segments or not re.search(r"\((FLAGS|FLAGS_1)\).*\b(BIND_NOW|NOW)\b", dump):
        raise ReleaseError(f"{name} is not linked with full RELRO (-z relro -z now, which the project's CMake "
                           "files give every Linux executable)")
    for library in re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dump):
        if library not in LINUX_LIBRARIES:
            raise ReleaseError(f"{name} needs {library}: build it with the release-linux preset, which links "
                               f"every library but the C and C++ run-times statically")
    symbols = run(["objdump", "-T", executable])
    for library, floor in LINUX_FLOOR.items():
        needed = max([tuple(map(int, v.split("."))) for v in re.findall(rf"\b{library}_([0-9.]+)\b", symbols)], default=())
        if needed > floor:
            raise ReleaseError(f"{name} needs {library} {'.'.join(map(str, needed))}, newer than the "
                               f"{'.'.join(map(str, floor))} that docs/releasing.md promises: keep it, or change both")


def entries(stage):
    """The folder stage and everything in it, as archive names, in name order."""
    found = [(os.path.basename(stage), stage)]
    for folder, folders, files in os.walk(stage):
        for name in folders + files:
            path = os.path.join(folder, name)
            found.append((os.path.relpath(path, os.path.dirname(stage)).replace(os.sep, "/"), path))
    return sorted(found)


def mode_of(path):
    if os.path.isdir(path):
        return 0o755
    return 0o755 if os.stat(path).st_mode & 0o100 else 0o644


def write_zip(stage, archive, epoch):
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980
    with zipfile.ZipFile(archive, "w") as out:
        for name, path in entries(stage):
            directory = os.path.isdir(path)
            info = zipfile.ZipInfo(name + "/" if directory else name, stamp)
            info.create_system = 3  # Unix, so that the modes below apply
            info.external_attr = ((0o040000 if directory else 0o100000) | mode_of(path)) << 16 | (0x10 if directory else 0)
            info.compress_type = zipfile.ZIP_STORED if directory else zipfile.ZIP_DEFLATED
            data = b""
            if not directory:
                with open(path, "rb") as file:
                    data = file.read()
            out.writestr(info, data, compresslevel=9)


def write_tar_gz(stage, archive, epoch):
    tar_bytes = io.BytesIO()
    with tarfile.open(fileobj=tar_bytes, mode="w", format=tarfile.PAX_FORMAT) as out:
        for name, path in entries(stage):
            info = out.gettarinfo(path, arcname=name)
            info.mtime, info.mode = epoch, mode_of(path)
            info.uid = info.gid = 0
            info.uname = info.gname = ""
            if info.isfile():
                with open(path, "rb") as file:
                    out.addfile(info, file)
            else:
                out.addfile(info)
    with open(archive, "wb") as file, gzip.GzipFile(filename="", mode="wb", fileobj=file, mtime=0, compresslevel=9) as gz:
        gz.write(tar_bytes.getvalue())


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def executables_in(stage, suffix=""):
    return sorted(os.path.join(stage, name) for name in os.listdir(stage)
                  if name.endswith(suffix) and os.path.isfile(os.path.join(stage, name)) and mode_of(os.path.join(stage, name)) == 0o755)


def make_windows(build, stage, sample, archive, epoch):
    install(build, stage)
    shutil.copyfile(sample, os.path.join(stage, SAMPLE))
    executables = executables_in(stage, ".exe")
    for executable in executables:
        check_windows_imports(executable)
    check_notices(build, stage, executables)
    write_zip(stage, archive, epoch)


def check_reports_version(tool, version):
    """The unpacked tool runs here, and is of this release."""
    words = run([tool, "--version"]).split()
    if version not in words:
        raise ReleaseError(f"`{os.path.basename(tool)} --version` does not say {version}: {' '.join(words)}")


def make_linux(build, windows_build, stage, sample, archive, epoch, version, release_build):
    install(build, stage, "tools")
    install(build, stage, "docs")
    install(windows_build, stage, "stub")
    shutil.copyfile(sample, os.path.join(stage, SAMPLE))
    tools = [path for path in executables_in(stage) if not path.endswith(".exe")]
    for tool in tools if release_build else []:
        check_linux_libraries(tool)
    check_reports_version(os.path.join(stage, "tessarwick-pack"), version)
    check_notices(build, stage, tools)
    check_notices(windows_build, stage, executables_in(stage, ".exe"))
    write_tar_gz(stage, archive, epoch)


def main():
    parser = argparse.ArgumentParser(description="Make the release archives from built trees.")
    parser.add_argument("--windows-build", required=True)
    parser.add_argument("--linux-build")
    parser.add_argument("--any-linux-build", action="store_true",
                        help="the Linux build need not be a release build: its linking is not checked")
    parser.add_argument("--tool", help="the tessarwick-pack that runs `init` (default: the Linux build's)")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if not args.tool and not args.linux_build:
        parser.error("--tool is needed without --linux-build")

    try:
        version = project_version(args.windows_build)
        if args.linux_build and project_version(args.linux_build) != version:
            raise ReleaseError("the Windows and Linux builds are of different versions")
        epoch = source_date_epoch()
        tool = args.tool or os.path.join(args.linux_build, "tools", "cli", "tessarwick-pack")
        os.makedirs(args.out, exist_ok=True)
        made = []
        with tempfile.TemporaryDirectory(dir=args.out, prefix=".stage-") as work:
            sample = os.path.join(work, SAMPLE)
            write_sample(tool, sample)
            name = f"tessarwick-{version}-windows-x64"
            make_windows(args.windows_build, os.path.join(work, name), sample, os.path.join(args.out, name + ".zip"), epoch)
            made.append(name + ".zip")
            if args.linux_build:
                name = f"tessarwick-{version}-linux-x64"
                make_linux(args.linux_build, args.windows_build, os.path.join(work, name), sample,
                           os.path.join(args.out, name + ".tar.gz"), epoch, version, not args.any_linux_build)
                made.append(name + ".tar.gz")
        with open(os.path.join(args.out, "SHA256SUMS"), "w", encoding="ascii", newline="\n") as sums:
            for name in sorted(made):
                sums.write(f"{sha256_of(os.path.join(args.out, name))}  {name}\n")
    except ReleaseError as failure:
        print(f"release: error: {failure}", file=sys.stderr)
        return 1
    for name in made + ["SHA256SUMS"]:
        print(os.path.join(args.out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
