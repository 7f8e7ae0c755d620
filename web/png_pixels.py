"""Reads the pixels of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) with
Python's zlib only."""
import struct
import zlib


class Picture:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(f"{path} is not a PNG")
        pos, idat = 8, b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError(f"{path}: only 8-bit RGB(A) without interlacing is read")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        raw = zlib.decompress(idat)
        stride = self.width * self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            self._unfilter(kind, line, previous)
            rows.append(line)
            previous = line
        self.rows = rows

    def _unfilter(self, kind, line, up):
        bpp = self.channels
        for i in range(len(line)):
            left = line[i - bpp] if i >= bpp else 0
            upper_left = up[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up[i]) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up[i]) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up[i] - upper_left
                pa, pb, pc = abs(p - left), abs(p - up[i]), abs(p - upper_left)
                pred = left if pa <= pb and pa <= pc else (up[i] if pb <= pc else upper_left)
                line[i] = (line[i] + pred) & 0xFF

    def at(self, x, y):
        row, i = self.rows[y], x * self.channels
        return row[i], row[i + 1], row[i + 2]

    def count(self, cx, cy, half, test):
        """Pixels in the square of side 2*half around (cx, cy) that pass test((r, g, b))."""
        return sum(1 for y in range(max(0, cy - half), min(self.height, cy + half))
                   for x in range(max(0, cx - half), min(self.width, cx + half))
                   if test(self.at(x, y)))
