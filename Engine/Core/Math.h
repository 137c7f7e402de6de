#pragma once
// Small value types shared by every module: canvas positions, rotations and colours.

#include <cmath>
#include <limits>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("x", x);
        v.Field("y", y);
    }
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("x", x);
        v.Field("y", y);
        v.Field("z", z);
    }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
};

// Linear colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    template <class V>
    void Reflect(V& v) {
        v.Field("r", r);
        v.Field("g", g);
        v.Field("b", b);
        v.Field("a", a);
    }
    friend bool operator==(Color, Color) = default;
};

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Whole-number arithmetic that stops at the ends of int instead of wrapping: money, stocks and
// counters go through these, so a huge stored or typed number can only stay huge.
constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
constexpr int SaturatingSub(int a, int b) {
    long long difference = static_cast<long long>(a) - b;
    if (difference > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (difference < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(difference);
}
constexpr int SaturatingMul(int a, int b) {
    long long product = static_cast<long long>(a) * b;
    if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

}  // namespace engine
