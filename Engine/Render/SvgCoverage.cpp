// A conservative reading of what an SVG costs the drawing library. The drawing library fills a
// shape row by row from its leftmost to its rightmost edge, and each row visits every edge that
// crosses it, so a shape costs about its box plus its edges' heights; both are read here from
// the shape's own numbers. Anything this reading cannot follow weighs a whole picture.

#include "Engine/Render/SvgCoverage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The drawing library keeps a group's state on a stack this deep (less one); past it the
// groups' transforms no longer nest, so what is drawn there is not bounded here.
constexpr size_t kDeepestGroups = 120;
// A row's visit to one edge costs about as much as filling four pixels, and the largest
// picture drawn is 1080 pixels wide: an edge over the whole height weighs 4/1080 of a picture.
constexpr double kEdgeShare = 4.0 / 1080;

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// One number as SVG writes it ("-1.5e3", ".5", "2."); false for none or one out of range.
bool ReadNumber(std::string_view s, size_t& at, double& out) {
    size_t i = at;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t begin = i;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, digits = true;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    std::string text(s.substr(begin, i - begin));
    if (text.front() == '.') text.insert(text.begin(), '0');
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = s[at] == '-' ? -v : v;
    at = i;
    return true;
}

void SkipSeparators(std::string_view s, size_t& at) {
    while (at < s.size() && (Space(s[at]) || s[at] == ','))
        ++at;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Space(s.back()))
        s.remove_suffix(1);
    return s;
}

// A length in user units: a plain number, or one in an absolute unit.
bool ReadLength(std::string_view text, double& out) {
    text = Trim(text);
    size_t at = 0;
    if (!ReadNumber(text, at, out)) return false;
    const auto perUnit = SvgUnitPixels(Trim(text.substr(at)));
    if (!perUnit) return false;
    out *= *perUnit;
    return std::isfinite(out);
}

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
    Matrix Then(const Matrix& m) const {              // this, applied after m
        return {a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
    }
    double X(double x, double y) const { return a * x + c * y + e; }
    double Y(double x, double y) const { return b * x + d * y + f; }
};

// A transform list; false for anything it does not read.
bool ReadTransform(std::string_view s, Matrix& out) {
    constexpr double kRadians = 3.14159265358979323846 / 180;
    size_t at = 0;
    for (;;) {
        SkipSeparators(s, at);
        if (at >= s.size()) return true;
        size_t nameEnd = at;
        while (nameEnd < s.size() && std::isalpha(static_cast<unsigned char>(s[nameEnd])))
            ++nameEnd;
        const std::string_view name = s.substr(at, nameEnd - at);
        at = nameEnd;
        while (at < s.size() && Space(s[at]))
            ++at;
        if (at >= s.size() || s[at] != '(') return false;
        ++at;
        double v[6];
        int n = 0;
        for (;;) {
            SkipSeparators(s, at);
            if (at < s.size() && s[at] == ')') break;
            if (n == 6 || !ReadNumber(s, at, v[n])) return false;
            ++n;
        }
        ++at;
        Matrix m;
        if (name == "matrix" && n == 6) {
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            m.e = v[0];
            m.f = n == 2 ? v[1] : 0;
        } else if (name == "scale" && (n == 1 || n == 2)) {
            m.a = v[0];
            m.d = n == 2 ? v[1] : v[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double r = v[0] * kRadians, cs = std::cos(r), sn = std::sin(r);
            const Matrix turn{cs, sn, -sn, cs, 0, 0};
            if (n == 3)
                m = Matrix{1, 0, 0, 1, v[1], v[2]}.Then(turn).Then(Matrix{1, 0, 0, 1, -v[1], -v[2]});
            else
                m = turn;
        } else if (name == "skewX" && n == 1) {
            m.c = std::tan(v[0] * kRadians);
        } else if (name == "skewY" && n == 1) {
            m.b = std::tan(v[0] * kRadians);
        } else {
            return false;
        }
        out = out.Then(m);
    }
}

// What a shape inherits from its groups, and what its own attributes add.
struct Paint {
    Matrix ctm;
    bool fill = true, stroke = false, unbounded = false;
    double strokeWidth = 1, miter = 4;
};

struct Box {
    double x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    void Add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
};

// One drawn shape in the picture's user units: the boxes of its subpaths and of the whole
// shape, the height its edges travel, and how many passes (fill, stroke) draw it.
struct Shape {
    std::vector<Box> parts;
    Box whole;
    std::vector<std::pair<double, double>> edges;  // the vertical reach of each edge, drawn
    int passes = 0;
    bool stroked = false, unbounded = false;
};

using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

// Applies one presentation attribute. `widenOnly` keeps only what can make drawing dearer.
void ApplyAttribute(std::string_view name, std::string_view value, Paint& p, bool widenOnly, bool fromStyle);

void ApplyStyle(std::string_view style, Paint& p, bool widenOnly) {
    size_t at = 0;
    while (at < style.size()) {
        size_t end = style.find(';', at);
        if (end == std::string_view::npos) end = style.size();
        const std::string_view item = style.substr(at, end - at);
        const size_t colon = item.find(':');
        if (colon != std::string_view::npos)
            ApplyAttribute(Trim(item.substr(0, colon)), Trim(item.substr(colon + 1)), p, widenOnly, true);
        at = end + 1;
    }
}

void ApplyAttribute(std::string_view name, std::string_view value, Paint& p, bool widenOnly, bool fromStyle) {
    if (name == "style" && !fromStyle) {
        ApplyStyle(value, p, widenOnly);
    } else if (name == "transform") {
        if (widenOnly || !ReadTransform(value, p.ctm)) p.unbounded = true;
    } else if (name == "fill") {
        if (!widenOnly) p.fill = value != "none";
    } else if (name == "stroke") {
        if (value != "none")
            p.stroke = true;
        else if (!widenOnly)
            p.stroke = false;
    } else if (name == "stroke-width" || name == "stroke-miterlimit") {
        double v = 0;
        if (!ReadLength(value, v)) {
            p.unbounded = true;
            return;
        }
        double& field = name == "stroke-width" ? p.strokeWidth : p.miter;
        field = widenOnly ? std::max(field, std::fabs(v)) : std::fabs(v);
    }
}

// The attributes of a tag's text (what follows its name), as the drawing library reads them.
Attributes ReadAttributes(std::string_view tag) {
    Attributes out;
    size_t at = 0;
    for (;;) {
        while (at < tag.size() && Space(tag[at]))
            ++at;
        const size_t nameStart = at;
        while (at < tag.size() && !Space(tag[at]) && tag[at] != '=')
            ++at;
        const std::string_view name = tag.substr(nameStart, at - nameStart);
        while (at < tag.size() && tag[at] != '=')
            ++at;
        if (at >= tag.size()) return out;
        ++at;
        while (at < tag.size() && tag[at] != '"' && tag[at] != '\'')
            ++at;
        if (at >= tag.size()) return out;
        const char quote = tag[at++];
        const size_t close = tag.find(quote, at);
        if (close == std::string_view::npos) return out;
        out.emplace_back(name, tag.substr(at, close - at));
        at = close + 1;
    }
}

std::string_view Find(const Attributes& attributes, std::string_view name) {
    std::string_view found;
    for (const auto& [n, v] : attributes)
        if (n == name) found = v;
    return found;
}

// Reads the points of a path's data into `shape` (in the shape's own units, untransformed): one
// box a subpath, and each segment's points for its edges. False where the data is not followed.
struct Outline {
    std::vector<Box> parts;
    std::vector<std::vector<std::pair<double, double>>> segments;  // control points; pieces = size - 1
    std::vector<double> arcReach;                                  // for arcs, how far they may bulge
};

bool ReadPath(std::string_view d, Outline& out) {
    size_t at = 0;
    char command = 0;
    double cx = 0, cy = 0, sx = 0, sy = 0, lastCtrlX = 0, lastCtrlY = 0;
    char lastCommand = 0;
    Box part;
    auto closePart = [&] {
        if (!part.Empty()) out.parts.push_back(part);
        part = Box();
    };
    auto segment = [&](std::vector<std::pair<double, double>> points, double reach) {
        if (part.Empty()) part.Add(cx, cy);
        for (auto [x, y] : points)
            part.Add(x, y);
        if (reach > 0) {
            Box grown = part;
            for (auto [x, y] : points) {
                grown.Add(x - reach, y - reach);
                grown.Add(x + reach, y + reach);
            }
            part = grown;
        }
        out.segments.push_back(std::move(points));
        out.arcReach.push_back(reach);
    };
    auto flag = [&](double& v) {
        SkipSeparators(d, at);
        if (at >= d.size() || (d[at] != '0' && d[at] != '1')) return false;
        v = d[at++] - '0';
        return true;
    };
    for (;;) {
        SkipSeparators(d, at);
        if (at >= d.size()) break;
        const char c = d[at];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            command = c;
            ++at;
            if (c == 'Z' || c == 'z') {
                cx = sx, cy = sy;
                closePart();
                lastCommand = c;
                continue;
            }
            if (std::string_view("MmLlHhVvCcSsQqTtAa").find(c) == std::string_view::npos) return false;
            SkipSeparators(d, at);
        } else if (command == 0 || command == 'Z' || command == 'z') {
            return false;
        }
        const bool relative = std::islower(static_cast<unsigned char>(command));
        const double ox = relative ? cx : 0, oy = relative ? cy : 0;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const int count = upper == 'H' || upper == 'V'   ? 1
                          : upper == 'C'                 ? 6
                          : upper == 'S' || upper == 'Q' ? 4
                          : upper == 'A'                 ? 7
                                                         : 2;
        double v[7];
        for (int i = 0; i < count; ++i) {
            SkipSeparators(d, at);
            const bool ok = upper == 'A' && (i == 3 || i == 4) ? flag(v[i]) : ReadNumber(d, at, v[i]);
            if (!ok) return false;
        }
        double nx = cx, ny = cy;
        switch (upper) {
            case 'M':
                closePart();
                nx = ox + v[0], ny = oy + v[1];
                part.Add(nx, ny);
                sx = nx, sy = ny;
                command = relative ? 'l' : 'L';  // pairs after a move draw lines
                break;
            case 'L':
            case 'T': {
                nx = ox + v[0], ny = oy + v[1];
                if (upper == 'T') {
                    const bool smooth = lastCommand == 'Q' || lastCommand == 'T';
                    const double qx = smooth ? 2 * cx - lastCtrlX : cx, qy = smooth ? 2 * cy - lastCtrlY : cy;
                    segment({{cx, cy}, {qx, qy}, {nx, ny}}, 0);
                    lastCtrlX = qx, lastCtrlY = qy;
                } else {
                    segment({{cx, cy}, {nx, ny}}, 0);
                }
                break;
            }
            case 'H':
                nx = ox + v[0];
                segment({{cx, cy}, {nx, ny}}, 0);
                break;
            case 'V':
                ny = oy + v[0];
                segment({{cx, cy}, {nx, ny}}, 0);
                break;
            case 'C':
            case 'S': {
                const bool smooth = lastCommand == 'C' || lastCommand == 'S';
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                if (upper == 'C') {
                    x1 = ox + v[0], y1 = oy + v[1], x2 = ox + v[2], y2 = oy + v[3], nx = ox + v[4],
                    ny = oy + v[5];
                } else {
                    x1 = smooth ? 2 * cx - lastCtrlX : cx, y1 = smooth ? 2 * cy - lastCtrlY : cy;
                    x2 = ox + v[0], y2 = oy + v[1], nx = ox + v[2], ny = oy + v[3];
                }
                segment({{cx, cy}, {x1, y1}, {x2, y2}, {nx, ny}}, 0);
                lastCtrlX = x2, lastCtrlY = y2;
                break;
            }
            case 'Q': {
                const double x1 = ox + v[0], y1 = oy + v[1];
                nx = ox + v[2], ny = oy + v[3];
                segment({{cx, cy}, {x1, y1}, {nx, ny}}, 0);
                lastCtrlX = x1, lastCtrlY = y1;
                break;
            }
            case 'A': {
                nx = ox + v[5], ny = oy + v[6];
                // The arc lies on an ellipse through both ends, its radii grown when too small
                // to reach: no point of it is farther from an end than that ellipse is wide.
                const double rx = std::fabs(v[0]), ry = std::fabs(v[1]);
                double reach = 0;
                if (rx > 0 && ry > 0) {
                    const double chord = std::hypot(nx - cx, ny - cy);
                    reach = 2 * std::max(rx, ry) * std::max(1.0, chord / (2 * std::min(rx, ry)));
                }
                segment({{cx, cy}, {nx, ny}}, reach);
                break;
            }
        }
        lastCommand = upper;
        cx = nx, cy = ny;
    }
    closePart();
    return true;
}

// The numbers of a points list, in pairs.
bool ReadPoints(std::string_view s, std::vector<std::pair<double, double>>& out) {
    size_t at = 0;
    std::vector<double> v;
    for (;;) {
        SkipSeparators(s, at);
        if (at >= s.size()) break;
        double n = 0;
        if (!ReadNumber(s, at, n)) return false;
        v.push_back(n);
    }
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        out.emplace_back(v[i], v[i + 1]);
    return true;
}

// A shape element's outline in its own units; false when its numbers cannot be read.
bool ShapeOutline(std::string_view name, const Attributes& attributes, Outline& out) {
    auto number = [&](std::string_view key, double& v) {
        const std::string_view text = Find(attributes, key);
        v = 0;
        return text.empty() || ReadLength(text, v);
    };
    auto closed = [&](std::vector<std::pair<double, double>> pts, bool close) {
        Box box;
        for (auto [x, y] : pts)
            box.Add(x, y);
        if (!box.Empty()) out.parts.push_back(box);
        if (close && !pts.empty()) pts.push_back(pts.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            out.segments.push_back({pts[i], pts[i + 1]});
            out.arcReach.push_back(0);
        }
    };
    if (name == "path") return ReadPath(Find(attributes, "d"), out);
    if (name == "rect") {
        double x, y, w, h;
        if (!number("x", x) || !number("y", y) || !number("width", w) || !number("height", h)) return false;
        closed({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
        return true;
    }
    if (name == "circle" || name == "ellipse") {
        double x, y, rx, ry;
        if (!number("cx", x) || !number("cy", y)) return false;
        if (name == "circle" ? !number("r", rx) : !number("rx", rx) || !number("ry", ry)) return false;
        if (name == "circle") ry = rx;
        rx = std::fabs(rx), ry = std::fabs(ry);
        // Its box, with both sides of the ellipse as edges that each cross its height once.
        closed({{x - rx, y - ry}, {x + rx, y - ry}, {x + rx, y + ry}, {x - rx, y + ry}}, true);
        return true;
    }
    if (name == "line") {
        double x1, y1, x2, y2;
        if (!number("x1", x1) || !number("y1", y1) || !number("x2", x2) || !number("y2", y2)) return false;
        closed({{x1, y1}, {x2, y2}}, false);
        return true;
    }
    std::vector<std::pair<double, double>> pts;
    if (!ReadPoints(Find(attributes, "points"), pts)) return false;
    closed(pts, name == "polygon");
    return true;
}

bool IsShape(std::string_view name) {
    return name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
           name == "polyline" || name == "polygon";
}

// A shape's outline drawn: under its transform, grown by its stroke.
Shape Drawn(const Outline& outline, const Paint& p) {
    Shape s;
    s.passes = (p.fill ? 1 : 0) + (p.stroke ? 1 : 0);
    s.stroked = p.stroke;
    if (p.unbounded) {
        s.unbounded = true;
        return s;
    }
    // A stroke reaches half its width past the outline, and a sharp join up to the miter limit.
    const double grow = p.stroke ? p.strokeWidth / 2 * std::max(p.miter, 1.5) : 0;
    auto place = [&](const Box& b) {
        Box out;
        for (double x : {b.x0 - grow, b.x1 + grow})
            for (double y : {b.y0 - grow, b.y1 + grow})
                out.Add(p.ctm.X(x, y), p.ctm.Y(x, y));
        return out;
    };
    for (const Box& b : outline.parts) {
        const Box placed = place(b);
        s.parts.push_back(placed);
        s.whole.Add(placed.x0, placed.y0);
        s.whole.Add(placed.x1, placed.y1);
    }
    for (size_t i = 0; i < outline.segments.size(); ++i) {
        const auto& pts = outline.segments[i];
        const double reach = outline.arcReach[i] + grow;
        double y0 = kInf, y1 = -kInf;
        for (auto [x, y] : pts)
            for (double ex : {x - reach, x + reach})
                for (double ey : {y - reach, y + reach}) {
                    const double ty = p.ctm.Y(ex, ey);
                    y0 = std::min(y0, ty), y1 = std::max(y1, ty);
                }
        // A curve turns back at most once between two of its control points; an arc at most
        // twice over all.
        const double pieces = outline.arcReach[i] > 0 ? 4 : static_cast<double>(pts.size() - 1);
        for (int k = 0; k < static_cast<int>(pieces); ++k)
            s.edges.emplace_back(y0, y1);
    }
    for (const Box& b : s.parts)
        if (!std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.x1) || !std::isfinite(b.y1))
            s.unbounded = true;
    return s;
}

double Overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

double SvgCoveredPictures(std::string_view svg) {
    std::vector<Shape> shapes;
    std::vector<Paint> groups{Paint()};
    int svgElements = 0;
    bool everythingUnbounded = false;
    double width = 0, height = 0, boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    bool hasWidth = false, hasHeight = false, hasBox = false;
    // Tags as the counting reads them: from '<' to the next '>'.
    size_t at = 0;
    for (;;) {
        const size_t open = svg.find('<', at);
        if (open == std::string_view::npos) break;
        const size_t close = svg.find('>', open + 1);
        if (close == std::string_view::npos) break;
        at = close + 1;
        std::string_view tag = svg.substr(open + 1, close - open - 1);
        while (!tag.empty() && Space(tag.front()))
            tag.remove_prefix(1);
        if (tag.empty() || tag.front() == '?' || tag.front() == '!') continue;
        const bool ending = tag.front() == '/';
        if (ending) tag.remove_prefix(1);
        const bool selfClosing = !ending && !Trim(tag).empty() && Trim(tag).back() == '/';
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && !Space(tag[nameEnd]) && tag[nameEnd] != '/')
            ++nameEnd;
        const std::string_view name = tag.substr(0, nameEnd);
        if (ending) {
            if (name == "g" && groups.size() > 1) groups.pop_back();
            continue;
        }
        const Attributes attributes = ReadAttributes(tag.substr(nameEnd));
        if (name == "svg") {
            if (++svgElements > 1) everythingUnbounded = true;  // a later one resizes the picture
            for (const auto& [n, v] : attributes)
                ApplyAttribute(n, v, groups.front(), true, false);
            if (svgElements > 1) continue;
            hasWidth = ReadLength(Find(attributes, "width"), width) && width > 0;
            hasHeight = ReadLength(Find(attributes, "height"), height) && height > 0;
            std::vector<std::pair<double, double>> box;
            if (ReadPoints(Find(attributes, "viewBox"), box) && box.size() == 2 && box[1].first > 0 &&
                box[1].second > 0) {
                hasBox = true;
                boxX = box[0].first, boxY = box[0].second, boxW = box[1].first, boxH = box[1].second;
            }
        } else if (name == "g") {
            Paint p = groups.back();
            for (const auto& [n, v] : attributes)
                ApplyAttribute(n, v, p, false, false);
            if (groups.size() > kDeepestGroups) p.unbounded = true;
            if (!selfClosing) groups.push_back(p);
        } else if (IsShape(name)) {
            Paint p = groups.back();
            for (const auto& [n, v] : attributes)
                ApplyAttribute(n, v, p, false, false);
            Outline outline;
            if (!ShapeOutline(name, attributes, outline)) p.unbounded = true;
            shapes.push_back(Drawn(outline, p));
        }
    }
    // What the picture shows, in user units: its view box, or its size, or (naming neither) the
    // box of its shapes. A view box of other proportions than the size shows more on one axis.
    Box all;
    for (const Shape& s : shapes)
        if (!s.unbounded && !s.whole.Empty()) {
            all.Add(s.whole.x0, s.whole.y0);
            all.Add(s.whole.x1, s.whole.y1);
        }
    double x0 = 0, y0 = 0, w = 0, h = 0, shown = 0;
    if (hasBox) {
        x0 = boxX, y0 = boxY, w = boxW, h = boxH;
        shown = w * h;
        if (hasWidth && hasHeight) {
            const double sx = width / boxW, sy = height / boxH, least = std::min(sx, sy),
                         most = std::max(sx, sy);
            const double extraX = width / least - boxW, extraY = height / least - boxH;
            x0 -= extraX, w += 2 * extraX, y0 -= extraY, h += 2 * extraY;
            shown = width * height / (most * most);
        }
    } else {
        x0 = hasWidth ? 0 : all.x0, w = hasWidth ? width : all.x1 - all.x0;
        y0 = hasHeight ? 0 : all.y0, h = hasHeight ? height : all.y1 - all.y0;
        shown = w * h;
    }
    const bool measurable = std::isfinite(shown) && shown > 0 && std::isfinite(w) && std::isfinite(h);
    double total = 0;
    for (const Shape& s : shapes) {
        if (s.passes == 0) continue;
        if (s.unbounded || everythingUnbounded || !measurable) {
            total += s.passes;
            continue;
        }
        auto covered = [&](const Box& b) {
            return Overlap(b.x0, b.x1, x0, x0 + w) * Overlap(b.y0, b.y1, y0, y0 + h) / shown;
        };
        double parts = 0;
        for (const Box& b : s.parts)
            parts += std::min(1.0, covered(b));
        double edges = 0;
        for (const auto& [e0, e1] : s.edges)
            edges += Overlap(e0, e1, y0, y0 + h) / h;
        const double one = std::max(parts, std::min(1.0, covered(s.whole))) + kEdgeShare * edges;
        // A stroke's outline runs down both sides of each edge and around its joins.
        total += s.passes * one + (s.stroked ? 2 * kEdgeShare * edges : 0);
    }
    return total;
}

std::optional<double> SvgUnitPixels(std::string_view unit) {
    if (unit.empty() || unit == "px") return 1.0;
    if (unit == "pt") return 96.0 / 72;
    if (unit == "pc") return 16.0;
    if (unit == "mm") return 96 / 25.4;
    if (unit == "cm") return 96 / 2.54;
    if (unit == "in") return 96.0;
    return std::nullopt;
}

}  // namespace engine
