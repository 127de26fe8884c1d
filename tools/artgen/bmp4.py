"""Reading and writing 4-bit BMP files in the standard 16-colour VGA palette."""

import struct

# The standard VGA palette in the order Windows uses for 16-colour bitmaps.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, MAGENTA, AQUA, WHITE = range(8, 16)


def write(path, pixels):
    """Writes rows of palette indices (top row first) as an uncompressed 4-bit BMP."""
    height = len(pixels)
    width = len(pixels[0])
    row_bytes = ((width + 1) // 2 + 3) // 4 * 4
    image = bytearray()
    for row in reversed(pixels):
        packed = bytearray(row_bytes)
        for x, index in enumerate(row):
            if not 0 <= index < 16:
                raise ValueError(f"{path}: pixel index {index} is not a palette colour")
            packed[x // 2] |= index << (0 if x % 2 else 4)
        image += packed
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(image), 2835, 2835, 16, 0)
    with open(path, "wb") as out:
        out.write(header + info + palette + image)


def read(path):
    """Reads an uncompressed 4-bit BMP; returns rows of palette indices, top row first, and
    the file's palette."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    header_size, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if bits != 4 or compression != 0:
        raise ValueError(f"{path}: {bits} bits per pixel, compression {compression}; "
                         "only uncompressed 4-bit pictures are read")
    palette = [(data[14 + header_size + 4 * i + 2], data[14 + header_size + 4 * i + 1],
                data[14 + header_size + 4 * i]) for i in range(16)]
    row_bytes = ((width + 1) // 2 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        start = offset + y * row_bytes
        row = [(data[start + x // 2] >> (0 if x % 2 else 4)) & 0x0F for x in range(width)]
        rows.append(row)
    if height > 0:
        rows.reverse()
    return rows, palette
