#!/usr/bin/env python3
"""Lays out the files the page preloads, at the paths the game reads them from: the content,
the art pictures the game names, and the fonts.

    stage_assets.py SOURCE_ROOT EMOJI_DIR FONT_DIR OUT_DIR

Only the pictures whose codes appear in the content or the game's sources are taken, so the
page downloads a few hundred kilobytes of art instead of the whole set.
"""
import pathlib
import re
import shutil
import sys

CODE = re.compile(r"[0-9a-f]{4,5}(?:-[0-9a-f]{2,5})*")
FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")


def used_codes(root):
    codes = set()
    for folder, pattern in (("content", "*.json"), ("game", "*.cpp"), ("game", "*.h"),
                            ("app", "*.cpp"), ("engine", "*.cpp")):
        for path in (root / folder).rglob(pattern):
            if "node_modules" in path.parts:
                continue
            codes.update(CODE.findall(path.read_text(encoding="utf-8", errors="replace")))
    return codes


def main():
    root, emoji, fonts, out = map(pathlib.Path, sys.argv[1:5])
    if out.exists():
        shutil.rmtree(out)
    content = out / "velmora" / "content"
    shutil.copytree(root / "content", content,
                    ignore=shutil.ignore_patterns("node_modules", "package*.json"))
    art = content / "art" / "node_modules" / "@twemoji" / "svg"
    art.mkdir(parents=True)
    taken = 0
    for code in sorted(used_codes(root)):
        picture = emoji / (code + ".svg")
        if picture.is_file():
            shutil.copy2(picture, art / picture.name)
            taken += 1
    if taken == 0:
        sys.exit(f"stage_assets: no art picture found in {emoji} (is the art set installed?)")
    font_out = out / "usr" / "share" / "fonts" / "truetype" / "dejavu"
    font_out.mkdir(parents=True)
    for name in FONTS:
        if not (fonts / name).is_file():
            sys.exit(f"stage_assets: {fonts / name} is missing (fonts-dejavu-core)")
        shutil.copy2(fonts / name, font_out / name)
    print(f"stage_assets: content, {taken} pictures and {len(FONTS)} fonts in {out}")


if __name__ == "__main__":
    main()
