#!/usr/bin/env python3
"""Lays every picture of one resource folder onto a single labelled PNG for review.

usage: contact_sheet.py FOLDER OUT.png [--scale K]
FOLDER is a rendered resource folder (for example build/resources/-ipad). Pictures are drawn at
scale K (default 1; use 0.5 for "-ipad@2x" to compare at the same size) on a checkerboard, so
transparent edges show, with the file name and pixel size under each. Needs rsvg-convert.
"""
import base64
import os
import struct
import subprocess
import sys


def image_size(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    i = 2  # JPEG: walk the markers to the frame header
    while i < len(data):
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if 0xC0 <= marker <= 0xC3:
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return w, h
        i += 2 + length
    raise ValueError(path)


def main():
    args = sys.argv[1:]
    scale = 1.0
    if "--scale" in args:
        k = args.index("--scale")
        scale = float(args[k + 1])
        del args[k:k + 2]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder, out = args
    names = sorted(n for n in os.listdir(folder) if n.endswith((".png", ".jpg")))
    width, pad, label = 1600, 16, 34
    x = y = pad
    row_h = 0
    items = []
    for name in names:
        path = os.path.join(folder, name)
        w, h = image_size(path)
        dw, dh = w * scale, h * scale
        if name.startswith("main_bg"):
            dw, dh = dw / 3, dh / 3  # the background is shown reduced
        cell_w = max(dw, 150)
        if x + cell_w + pad > width:
            x, y, row_h = pad, y + row_h + label + pad, 0
        items.append((name, path, x, y, dw, dh, w, h))
        x += cell_w + pad
        row_h = max(row_h, dh)
    height = int(y + row_h + label + pad)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}"><defs><pattern id="chk" width="16" height="16" '
             f'patternUnits="userSpaceOnUse"><rect width="16" height="16" fill="#d8d8d8"/>'
             f'<rect width="8" height="8" fill="#bcbcbc"/><rect x="8" y="8" width="8" height="8" '
             f'fill="#bcbcbc"/></pattern></defs><rect width="100%" height="100%" fill="#555"/>']
    for name, path, x, y, dw, dh, w, h in items:
        mime = "image/jpeg" if name.endswith(".jpg") else "image/png"
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        parts.append(f'<rect x="{x}" y="{y}" width="{dw}" height="{dh}" fill="url(#chk)"/>')
        parts.append(f'<image x="{x}" y="{y}" width="{dw}" height="{dh}" xlink:href="data:{mime};base64,{data}"/>')
        parts.append(f'<text x="{x}" y="{y + dh + 14}" font-family="sans-serif" font-size="12" fill="#fff">{name}</text>')
        parts.append(f'<text x="{x}" y="{y + dh + 28}" font-family="sans-serif" font-size="11" fill="#ccc">{w} x {h}</text>')
    parts.append("</svg>")
    sheet = out + ".svg"
    with open(sheet, "w") as f:
        f.write("".join(parts))
    subprocess.run(["rsvg-convert", "-o", out, sheet], check=True)
    os.remove(sheet)
    print(f"{out}: {len(items)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
