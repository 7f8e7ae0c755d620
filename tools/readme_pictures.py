#!/usr/bin/env python3
"""Makes the README's pictures from headless runs of the release build.

    python3 tools/readme_pictures.py [build/release]

Each picture is one scripted run (the scripts are below) on a fresh data directory, with a fixed
game clock and development coins, so the pictures come out the same every time. The screenshots
are halved (all but the whole farm's) and reduced to a 256-colour palette, which keeps each PNG
small enough for the repository. Writes docs/pictures/<name>.png.

The whole farm does not fit in one frame at the zoom a player is allowed, so its run reads a copy
of the content whose camera zooms out further; everything else in it is the game's own content.
"""
import collections
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "pictures")
CLOCK = "2026-03-15 10:00:00"

# Taps: (seconds, x, y) at 1280x720; drags: lists of (seconds, x, y), down at the first point
# and up at the last.
def tap(t, x, y):
    return [f"{t:.2f} down {x} {y}", f"{t + 0.05:.2f} up {x} {y}"]


def tap_named(t, path):
    return [f"{t:.2f} tap {path}"]


def drag(points):
    (t0, x0, y0), *middle, (t1, x1, y1) = points
    return [f"{t0:.2f} down {x0} {y0}"] + [f"{t:.2f} move {x} {y}" for t, x, y in middle] + [
        f"{t1:.2f} up {x1} {y1}"]


# Pull the wheat seed out of the bar over the six plots of the first area.
SOW = tap(2.0, 135, 400) + drag([(2.5, 337, 619), (2.55, 337, 605), (2.6, 337, 570),
                                 (2.7, 135, 400), (2.9, 247, 400), (3.1, 358, 400),
                                 (3.3, 358, 497), (3.5, 247, 497), (3.7, 135, 497),
                                 (3.9, 135, 497)])
# Pan down to the placement grid, buy a bakehouse in the shop and confirm it on the free square
# it waits on.
SHOP = "ShopDialogs/DialogShop/Panel/Page0"
BAKERY = drag([(1.5, 640, 500), (1.6, 640, 450), (1.7, 640, 350), (1.8, 640, 250),
               (1.9, 640, 200), (2.0, 640, 200)]) + tap_named(2.5, "HUD/BtnShop") + \
    tap_named(3.2, SHOP + "/Forward") + tap_named(3.8, SHOP + "/Scroll/Content/Nha4") + \
    tap_named(5.3, "MoveButtons/groupBtnMove/BtnTick")
# Open the bakery and drag a cookie onto its production box.
BAKE = tap_named(6.5, "Buildings/Nhamay/lonuong") + drag([(8.0, 443, 535), (8.05, 443, 520), (8.1, 443, 490),
                                  (8.2, 400, 420), (8.3, 330, 330), (8.4, 312, 318),
                                  (8.7, 312, 318)])

# After the sowing: zoom all the way out and move the camera down over the middle of the map.
WHOLE = SOW + ["36.00 wheel 640 360 -20"] + drag([(36.5, 640, 500), (36.6, 640, 460),
                                                   (36.7, 640, 410), (36.8, 640, 390),
                                                   (36.9, 640, 390)])
# Half the height of the view the whole farm needs, in world units (the map areas included).
WHOLE_FARM_VIEW = 10.5

# name: (frames, extra arguments, script lines). Runs start on the farm unless "menu"; "whole"
# zooms out over the whole farm and keeps the full screenshot.
PICTURES = {
    "farm": (2400, ["whole"], WHOLE),
    "seeds": (200, [], tap(2.0, 135, 400)),
    "harvest": (2130, [], SOW + tap(35.0, 135, 400)),
    "shop": (200, [], tap(2.0, 1190, 640)),
    "factory": (600, [], BAKERY + BAKE),
    "factory-working": (660, [], BAKERY + BAKE +
                        tap_named(9.5, "FactoryDialogs/DialogNhamay/Panels/Panel3/Close")),
    "barn": (200, [], tap(2.0, 90, 640)),
    "orders": (200, [], tap(2.0, 246, 640)),
    "gifts": (200, [], tap(2.0, 1034, 640)),
    "account": (200, [], tap(2.0, 960, 52)),
    "settings": (200, [], tap(2.0, 1222, 140)),
    "login": (240, ["menu"], []),
    "seeds-vi": (200, ["vi"], tap(2.0, 135, 400)),
}


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    bpp = {6: 4, 2: 3}[colour]
    raw = zlib.decompress(idat)
    stride, rows, prev, p = width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def halve(width, height, bpp, rows):
    out = []
    for y in range(height // 2):
        a, b = rows[2 * y], rows[2 * y + 1]
        line = []
        for x in range(width // 2):
            i, j = 2 * x * bpp, (2 * x + 1) * bpp
            line.append(tuple((a[i + k] + a[j + k] + b[i + k] + b[j + k]) // 4 for k in range(3)))
        out.append(line)
    return out


def whole(width, height, bpp, rows):
    return [[tuple(line[x * bpp:x * bpp + 3]) for x in range(width)] for line in rows]


def write_palette_png(path, rows):
    # The 256 most used colours (5 bits a channel), each pixel mapped to the nearest.
    key = lambda c: (c[0] >> 3, c[1] >> 3, c[2] >> 3)
    counts = collections.Counter(key(c) for line in rows for c in line)
    palette = [k for k, _ in counts.most_common(256)]
    nearest = {}

    def index(k):
        if k not in nearest:
            nearest[k] = min(range(len(palette)),
                             key=lambda i: sum((palette[i][n] - k[n]) ** 2 for n in range(3)))
        return nearest[k]

    raw = bytearray()
    for line in rows:
        raw.append(0)
        raw.extend(index(key(c)) for c in line)
    plte = b"".join(bytes((r << 3 | 4, g << 3 | 4, b << 3 | 4)) for r, g, b in palette)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 3, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def zoomed_out_content(tmp):
    """A copy of the content whose camera may zoom out over the whole farm (the art is shared)."""
    content = os.path.join(tmp, "content")
    source = os.path.join(ROOT, "content")
    for folder in ("scenes", "templates", "catalogues"):
        shutil.copytree(os.path.join(source, folder), os.path.join(content, folder))
    os.symlink(os.path.join(source, "art"), os.path.join(content, "art"))
    world = os.path.join(content, "scenes", "GamePlay", "00_world.json")
    with open(world) as f:
        scene = json.load(f)
    found = 0
    for root in scene["objects"]:
        for component in root.get("components", []):
            if component["type"] == "TouchCameraController":
                component["maxSize"] = WHOLE_FARM_VIEW
                found += 1
    if found != 1:
        sys.exit(f"readme_pictures: {world} has {found} camera controllers, expected one")
    with open(world, "w") as f:
        json.dump(scene, f, indent=1)
    return content


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
    game = os.path.join(build, "app", "velmora")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        whole_content = zoomed_out_content(tmp)
        for name, (frames, flags, lines) in PICTURES.items():
            script = os.path.join(tmp, name + ".script")
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            shot = os.path.join(tmp, name + ".png")
            args = [game, "--headless", "--frames", str(frames), "--clock", CLOCK,
                    "--data-dir", os.path.join(tmp, name), "--lang",
                    "vi" if "vi" in flags else "en", "--script", script, "--screenshot", shot]
            if "menu" in flags:
                args += ["--account-url", "http://127.0.0.1:0"]
            else:
                args += ["--scene", "GamePlay", "--coins", "5000"]
            env = dict(os.environ)
            if "whole" in flags:
                env["VELMORA_CONTENT_DIR"] = whole_content
            subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           env=env)
            target = os.path.join(OUT, name + ".png")
            picture = read_png(shot)
            write_palette_png(target, whole(*picture) if "whole" in flags else halve(*picture))
            print(f"{target}: {os.path.getsize(target) // 1024} KiB")


if __name__ == "__main__":
    main()
