/*
 * Sets, copies and reshapes palette indices on a pixel grid, with index 0 standing for empty.
 * Filled ellipses and polygons pass through the clipped loops of the header, while lines,
 * rectangles and grids set their pixels one at a time. Passes that read and write the same image
 * work from a copy, so that pixels already changed do not affect those still to come. Textures
 * draw on a hash of the position and keep no state between calls.
 */
#include "art/raster.h"

namespace assetgen::art {

// Coordinates are made unsigned first, so negative positions are allowed and the products wrap in
// a defined way.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

int Bayer4(int x, int y) {
  static constexpr int kM[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Masking with 3 repeats the table every four pixels, also for negative coordinates: -1 reads
  // column 3.
  return kM[y & 3][x & 3];
}

double Noise(double x, double y, double scale, std::uint32_t seed) {
  const double fx = x / scale, fy = y / scale;
  const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  // This easing is flat at both ends, so neighbouring cells join without a crease; a quarter of
  // the way across it gives 0.156. Floor, not truncation, keeps the fraction in 0..1 for negative
  // positions.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto v = [&](int i, int j) { return (Hash(i, j, seed) & 0xFFFF) / 65535.0; };
  const double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
  const double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
  return a + (b - a) * sy;
}

void FillRect(IndexedImage& img, int x, int y, int w, int h, std::uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) img.set(i, j, c);
}

void FrameRect(IndexedImage& img, int x, int y, int w, int h, std::uint8_t c) {
  for (int i = x; i < x + w; ++i) {
    img.set(i, y, c);
    img.set(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    img.set(x, j, c);
    img.set(x + w - 1, j, c);
  }
}

void FillEllipse(IndexedImage& img, double cx, double cy, double rx, double ry, std::uint8_t c) {
  ForEllipse(img.width, img.height, cx, cy, rx, ry,
             [&](int x, int y, double, double) { img.at(x, y) = c; });
}

void FillPolygon(IndexedImage& img, const std::vector<Pt>& pts, std::uint8_t c) {
  ForPolygon(img.width, img.height, pts, [&](int x, int y) { img.at(x, y) = c; });
}

void FillPolygon(IndexedImage& img, std::initializer_list<Pt> pts, std::uint8_t c) {
  FillPolygon(img, std::vector<Pt>(pts), c);
}

void ThickLine(IndexedImage& img, double x0, double y0, double x1, double y1, double radius,
               std::uint8_t c) {
  const int xa = int(std::floor(std::min(x0, x1) - radius)), xb = int(std::ceil(std::max(x0, x1) + radius));
  const int ya = int(std::floor(std::min(y0, y1) - radius)), yb = int(std::ceil(std::max(y0, y1) + radius));
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = ya; y <= yb; ++y) {
    for (int x = xa; x <= xb; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // Clamping t to the segment gives the line round ends. When both ends coincide t is 0 and a
      // disc is drawn.
      double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= radius * radius) img.set(x, y, c);
    }
  }
}

void Line(IndexedImage& img, int x0, int y0, int x1, int y1, std::uint8_t c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    img.set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the same e2, so one pass can step in x and y together. From (0, 0) to (3, 1)
    // the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Outline(IndexedImage& img, std::uint8_t ink, bool diagonals) {
  // Neighbours are read from this copy; otherwise fresh ink would count as drawn and spread across
  // the empty area.
  const IndexedImage src = img;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (src.at(x, y) != 0) continue;
      bool touch = false;
      for (int dy = -1; dy <= 1 && !touch; ++dy) {
        for (int dx = -1; dx <= 1 && !touch; ++dx) {
          if (dx == 0 && dy == 0) continue;
          if (!diagonals && dx != 0 && dy != 0) continue;
          if (src.inside(x + dx, y + dy) && src.at(x + dx, y + dy) != 0) touch = true;
        }
      }
      if (touch) img.at(x, y) = ink;
    }
  }
}

// The map has exactly 256 entries, so no pixel value can index past it. Entry 0 applies to empty
// pixels too.
void Recolour(IndexedImage& img, const std::uint8_t (&map)[256]) {
  for (auto& p : img.pixels) p = map[p];
}

void Blit(IndexedImage& dst, const IndexedImage& src, int dx, int dy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      if (src.at(x, y) != 0) dst.set(dx + x, dy + y, src.at(x, y));
}

// Where the rectangle reaches beyond the source, the destination is left unchanged. Pixels are
// copied in place, so overlapping rectangles of one image would read pixels already overwritten.
void CopyRect(IndexedImage& dst, int dx, int dy, const IndexedImage& src, int sx, int sy, int w,
              int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (src.inside(sx + x, sy + y)) dst.set(dx + x, dy + y, src.at(sx + x, sy + y));
}

IndexedImage Crop(const IndexedImage& img, int x, int y, int w, int h) {
  IndexedImage out(w, h);
  CopyRect(out, 0, 0, img, x, y, w, h);
  return out;
}

void MirrorCell(IndexedImage& img, int sx, int sy, int w, int h, int dx, int dy, int shift) {
  // The cell is cut out before the clearing below, so source and target may overlap or be the same
  // cell.
  const IndexedImage cell = Crop(img, sx, sy, w, h);
  FillRect(img, dx, dy, w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // With w = 16 and shift = 1, column 15 lands on 1, column 0 would land on 16 and is dropped,
      // and column 0 of the target stays empty.
      const int tx = w - 1 - x + shift;
      if (tx >= 0 && tx < w) img.set(dx + tx, dy + y, cell.at(x, y));
    }
  }
}

void Grid(IndexedImage& img, int x, int y, const std::vector<const char*>& rows,
          std::initializer_list<Key> keys) {
  int j = 0;
  for (const char* row : rows) {
    for (int i = 0; row[i] != '\0'; ++i) {
      for (const Key& k : keys) {
        if (k.ch == row[i]) {
          img.set(x + i, y + j, k.index);
          // The first matching key wins. A character without a key still takes up its column.
          break;
        }
      }
    }
    ++j;
  }
}

void Grid(IndexedImage& img, int x, int y, std::initializer_list<const char*> rows,
          std::initializer_list<Key> keys) {
  Grid(img, x, y, std::vector<const char*>(rows), keys);
}

}  // namespace assetgen::art
