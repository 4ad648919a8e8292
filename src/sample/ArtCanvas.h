#pragma once

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <vector>

// A small picture of colour numbers (0-15 within one palette) that the
// sample art is painted on, with the few strokes the art needs.
class ArtCanvas {
public:
    explicit ArtCanvas(int width = 16, int height = 16, int color = 0)
        : Width(width), Height(height),
          Pixels(static_cast<size_t>(width * height), static_cast<uint8_t>(color)) {}

    int Width;
    int Height;
    std::vector<uint8_t> Pixels;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    int Get(int x, int y) const { return Inside(x, y) ? Pixels[static_cast<size_t>(y * Width + x)] : 0; }
    void Set(int x, int y, int color) {
        if (Inside(x, y))
            Pixels[static_cast<size_t>(y * Width + x)] = static_cast<uint8_t>(color);
    }
    void Fill(int color) { std::fill(Pixels.begin(), Pixels.end(), static_cast<uint8_t>(color)); }
    void Rect(int x, int y, int w, int h, int color) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Set(i, j, color);
    }
    void Frame(int x, int y, int w, int h, int color) {
        Rect(x, y, w, 1, color);
        Rect(x, y + h - 1, w, 1, color);
        Rect(x, y, 1, h, color);
        Rect(x + w - 1, y, 1, h, color);
    }
    // Pixels whose centre lies within radius r of (cx, cy).
    template <typename Paint> void Disc(double cx, double cy, double r, Paint paint) {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d <= r)
                    paint(x, y, dx, dy, d);
            }
    }
    void Disc(double cx, double cy, double r, int color) {
        Disc(cx, cy, r, [&](int x, int y, double, double, double) { Set(x, y, color); });
    }
    // Scatters a colour over about permille / 1000 of the pixels, the same way for the same seed.
    void Speckle(uint32_t seed, int color, int permille) {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (static_cast<int>(Noise(x, y, seed) % 1000) < permille)
                    Set(x, y, color);
    }
    // Puts colour `outline` on every pixel of colour 0 that touches a painted one.
    void Outline(int outline) {
        ArtCanvas copy = *this;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (copy.Get(x, y) == 0 &&
                    (Painted(copy, x - 1, y, outline) || Painted(copy, x + 1, y, outline) ||
                     Painted(copy, x, y - 1, outline) || Painted(copy, x, y + 1, outline)))
                    Set(x, y, outline);
    }
    void Paste(const ArtCanvas& other, int atX, int atY, bool skipZero = false) {
        for (int y = 0; y < other.Height; ++y)
            for (int x = 0; x < other.Width; ++x)
                if (!skipZero || other.Get(x, y) != 0)
                    Set(atX + x, atY + y, other.Get(x, y));
    }
    // The w x h part at (atX, atY), one block of a larger picture.
    ArtCanvas Cut(int atX, int atY, int w = 16, int h = 16) const {
        ArtCanvas out(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.Set(x, y, Get(atX + x, atY + y));
        return out;
    }
    ArtCanvas FlippedH() const {
        return Mapped([&](int x, int y) { return Get(Width - 1 - x, y); });
    }
    ArtCanvas FlippedV() const {
        return Mapped([&](int x, int y) { return Get(x, Height - 1 - y); });
    }
    ArtCanvas Transposed() const {
        return Mapped([&](int x, int y) { return Get(y, x); });
    }

    // 4-bit tile bytes of the 8 x 8 square at (x, y): low nibble is the left pixel.
    QByteArray Tile(int atX, int atY) const {
        QByteArray bytes(32, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; x += 2)
                bytes[y * 4 + x / 2] = static_cast<char>((Get(atX + x, atY + y) & 0x0F) |
                                                         ((Get(atX + x + 1, atY + y) & 0x0F) << 4));
        return bytes;
    }

    static uint32_t Noise(int x, int y, uint32_t seed) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                     seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return h ^ (h >> 16);
    }

private:
    static bool Painted(const ArtCanvas& c, int x, int y, int outline) {
        const int v = c.Get(x, y);
        return c.Inside(x, y) && v != 0 && v != outline;
    }
    template <typename F> ArtCanvas Mapped(F f) const {
        ArtCanvas out(Width, Height);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                out.Set(x, y, f(x, y));
        return out;
    }
};
