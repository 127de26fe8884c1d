// Writing the map picture: a 4-bit, 16-colour, bottom-up bitmap with a
// BITMAPINFOHEADER and the standard 16-colour palette.

// The standard 16 colours in their usual order, as [r, g, b].
export const PALETTE = [
  [0, 0, 0], [128, 0, 0], [0, 128, 0], [128, 128, 0],
  [0, 0, 128], [128, 0, 128], [0, 128, 128], [192, 192, 192],
  [128, 128, 128], [255, 0, 0], [0, 255, 0], [255, 255, 0],
  [0, 0, 255], [255, 0, 255], [0, 255, 255], [255, 255, 255],
];

export const BLACK = 0;
export const GREEN = 2;   // (0, 128, 0): states
export const BLUE = 12;   // (0, 0, 255): lakes and rivers
export const WHITE = 15;  // surroundings

// pixels: Uint8Array of palette indices, row-major from the top row.
export function encodeBmp4(width, height, pixels) {
  const stride = Math.ceil((width * 4) / 32) * 4;
  const imageSize = stride * height;
  const offset = 14 + 40 + 16 * 4;
  const buf = Buffer.alloc(offset + imageSize);
  // BITMAPFILEHEADER
  buf.write('BM', 0, 'latin1');
  buf.writeUInt32LE(buf.length, 2);
  buf.writeUInt32LE(0, 6);
  buf.writeUInt32LE(offset, 10);
  // BITMAPINFOHEADER
  buf.writeUInt32LE(40, 14);
  buf.writeInt32LE(width, 18);
  buf.writeInt32LE(height, 22);      // positive: bottom-up
  buf.writeUInt16LE(1, 26);          // planes
  buf.writeUInt16LE(4, 28);          // bits per pixel
  buf.writeUInt32LE(0, 30);          // BI_RGB
  buf.writeUInt32LE(imageSize, 34);
  buf.writeInt32LE(2835, 38);        // 72 dpi
  buf.writeInt32LE(2835, 42);
  buf.writeUInt32LE(16, 46);         // colours used
  buf.writeUInt32LE(0, 50);          // all important
  PALETTE.forEach(([r, g, b], i) => {
    const p = 54 + i * 4;
    buf[p] = b; buf[p + 1] = g; buf[p + 2] = r; buf[p + 3] = 0;
  });
  for (let y = 0; y < height; y++) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; x++) {
      const v = pixels[y * width + x] & 15;
      const p = row + (x >> 1);
      buf[p] |= (x & 1) ? v : v << 4;
    }
  }
  return buf;
}
