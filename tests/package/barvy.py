# The number of different pixel values in an XWD picture on standard input (ZPixmap, 24 or 32
# bits a pixel), to tell a drawn window from a blank one.
import struct
import sys

data = sys.stdin.buffer.read()
header = struct.unpack(">25I", data[:100])
header_size, width, height = header[0], header[4], header[5]
bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
pixels = data[header_size + 12 * ncolors:]
step = bits_per_pixel // 8
seen = set()
for y in range(0, height, 2):
    row = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
    for x in range(0, len(row), 2 * step):
        seen.add(row[x:x + step])
print(len(seen))
