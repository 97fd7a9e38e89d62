#!/usr/bin/env python3
"""The Debian package, unpacked into a scratch root with dpkg -x, works without the source and
build trees: its programs find their libraries, the Colorizer, the help file and the samples in
the installed places. Usage: package_test.py BUILD-FOLDER"""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

build = pathlib.Path(sys.argv[1]).resolve()
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)


with tempfile.TemporaryDirectory(prefix="tinctoria-package-") as scratch:
    scratch = pathlib.Path(scratch)
    packed = run(["cpack", "-G", "DEB", "-B", scratch / "out", "--config", build / "CPackConfig.cmake"])
    if packed.returncode != 0:
        sys.exit("cpack failed:\n" + packed.stdout + packed.stderr)
    (package,) = (scratch / "out").glob("tinctoria_*.deb")

    depends = run(["dpkg-deb", "-f", package, "Depends"]).stdout
    for needed in ("libqt6widgets6", "libjpeg62-turbo", "libgif7", "libstdc++6"):
        check(needed in depends, f"Depends names {needed}: {depends!r}")
    check("tinctoria" not in depends, f"Depends asks for none of the package's own libraries: {depends!r}")
    listing = run(["dpkg-deb", "-c", package]).stdout
    for installed in ("usr/bin/tinctoria\n", "usr/share/man/man1/tinctoria.1", "usr/share/applications/theme-tinctoria.desktop",
                      "usr/share/applications/image-tinctoria.desktop", "tinctoria/libtinctoria_addin.so",
                      "usr/share/icons/hicolor/scalable/apps/image-tinctoria.svg", "usr/share/tinctoria/tinctoria.hlp",
                      "usr/share/tinctoria/samples/themes/dusk/", "usr/lib/tinctoria/libtinctoria_com.so",
                      "usr/lib/tinctoria/libtinctoria_forms.so", "usr/lib/tinctoria/libtinctoria_colorizer.so",
                      "usr/lib/tinctoria/libtinctoria_screen.so", "usr/lib/tinctoria/libtinctoria_verbs.so",
                      "usr/lib/tinctoria/libtinctoria_colorizer_png.so"):
        check(installed in listing, f"the package holds {installed}")
    # The libraries are the programs' own, unversioned: none in a folder the dynamic linker searches,
    # so no ldconfig either.
    libraries = [line.split()[-1] for line in listing.splitlines() if ".so" in line.split()[-1]]
    check(libraries and all(path.startswith("./usr/lib/tinctoria/") for path in libraries),
          f"every library is in usr/lib/tinctoria: {libraries}")
    control = scratch / "control"
    subprocess.run(["dpkg-deb", "-e", str(package), str(control)], check=True)
    scripts = sorted(path.name for path in control.iterdir() if path.name not in ("control", "md5sums"))
    check(scripts == [], f"the package has no maintainer scripts: {scripts}")

    root = scratch / "root"
    subprocess.run(["dpkg", "-x", str(package), str(root)], check=True)
    usr = root / "usr"
    # The build tree stays out of reach: nothing may be found there.
    environment = {"PATH": f"{usr / 'bin'}:/usr/bin:/bin", "HOME": str(scratch), "TINCTORIA_PREFIX": str(scratch / "prefix"),
                   "QT_QPA_PLATFORM": "offscreen", "LANG": "C.UTF-8"}
    # The program holds colorize; the other verbs are a module beside the libraries.
    private = usr / "lib" / "tinctoria"
    for program, libraries, folder in (
            (usr / "bin" / "tinctoria", ("libtinctoria_com.so", "libtinctoria_win.so"), f"{root}/usr/bin/../lib/tinctoria"),
            (private / "libtinctoria_verbs.so", ("libtinctoria_forms.so", "libtinctoria_session_player.so",
                                                 "libtinctoria_win.so"), str(private))):
        linked = run(["ldd", program], env=environment).stdout
        for library in libraries:
            line = next((line for line in linked.splitlines() if library in line), "")
            check(f"{folder}/{library}" in line, f"{program.name} links the packaged {library}: {line!r}")

    # The Colorizer loads libpng and zlib only with its PNG module, the first time it meets a PNG.
    server = run(["ldd", private / "libtinctoria_colorizer.so"], env=environment).stdout
    check("libpng" not in server and "libz." not in server, f"the Colorizer links no PNG library: {server!r}")

    helped = run([usr / "bin" / "tinctoria", "--help"], env=environment)
    check(helped.returncode == 0 and helped.stdout.startswith("usage: tinctoria"), f"--help: {helped}")

    set_up = run([usr / "bin" / "tinctoria-setup"], env=environment)
    check(set_up.returncode == 0, f"tinctoria-setup with the installed samples and Colorizer: {set_up}")

    work = scratch / "work"
    work.mkdir()
    script = ("ok\nok dont-show\nselect none\ntick active/nav-banner-image\nhue 60\nquality 90\n"
              "export out\nclose\nanswer no\n")
    played = run([usr / "bin" / "tinctoria", "theme", "edit", "--script", "-"], input=script, cwd=work, env=environment)
    check(played.returncode == 0, f"theme edit played: {played}")

    cache = (scratch / "prefix").glob("**/FrontPageTempDir/mstheme/dusk/dubanner.jpg")
    original = next(cache, None)
    check(original is not None, "FrontPage's theme cache holds dusk")
    if original and played.returncode == 0:
        coloured = work / "dubanner.jpg"
        colorized = run([usr / "bin" / "tinctoria", "colorize", "--hue", "60", "--quality", "90", original, coloured],
                        env=environment)
        check(colorized.returncode == 0 and colorized.stdout == "" and colorized.stderr == "", f"colorize: {colorized}")
        exported = (work / "out" / "dubanner.jpg").read_bytes()
        check(exported != original.read_bytes(), "the theme's banner is recoloured")
        check(coloured.exists() and coloured.read_bytes() == exported,
              "colorize makes of the banner what the theme editor makes of it")

    # A PNG goes through the PNG module beside the installed Colorizer.
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes([40 * x, 200 - 30 * x, 90]) for x in range(4))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 4, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    (work / "in.png").write_bytes(png)
    colorized = run([usr / "bin" / "tinctoria", "colorize", "--hue", "90", "in.png", "out.png"], cwd=work, env=environment)
    check(colorized.returncode == 0 and colorized.stderr == "", f"colorize of a PNG: {colorized}")
    out = work / "out.png"
    check(out.exists() and out.read_bytes()[:8] == png[:8] and out.read_bytes() != png, "the PNG is recoloured")

    recoloured = run([usr / "bin" / "tinctoria", "theme", "recolour", "dusk", "--hue", "60", "--quality", "90",
                      "--save-as", "dusk60", "--title", "Dusk 60", "--apply-to-web", "--quiet"], cwd=work, env=environment)
    check(recoloured.returncode == 0, f"theme recolour: {recoloured}")
    listed = run([usr / "bin" / "tinctoria", "theme", "list"], env=environment).stdout
    check("dusk60\tDusk 60\tuser\tno\tweb\n" in listed, f"the recoloured theme is installed and used by the web: {listed!r}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
