/*
 * Runs a table of requests and GL facts through app::ChooseSurfaceDrawing and compares the yes or
 * no that comes back, with gtest naming each run after its row.
 */
#include "App/DrawingChoice.h"

#include <gtest/gtest.h>

namespace {

struct ChoiceCase {
    const char* name;
    app::Drawing requested;
    app::DisplayGl gl;
    bool surface;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DrawingChoice, PicksTheRenderer) {
    EXPECT_EQ(app::ChooseSurfaceDrawing(GetParam().requested, GetParam().gl), GetParam().surface);
}

using app::Drawing;
// In the Auto rows for x11 the answer is true when the last flag is false or the third is true,
// unless the second is set. The Gpu and Software rows get false and true regardless of the flags
// beside them.
const ChoiceCase kCases[] = {
    {"XWithDirectRendering", Drawing::Auto, {"x11", false, false, true}, false},
    {"XWithoutDirectRendering", Drawing::Auto, {"x11", false, false, false}, true},
    {"MesaToldToUseItsRasteriser", Drawing::Auto, {"x11", false, true, true}, true},
    {"SdlRenderDriverNamedStands", Drawing::Auto, {"x11", true, true, false}, false},
    {"WaylandIsTrusted", Drawing::Auto, {"wayland", false, false, false}, false},
    {"GpuAsked", Drawing::Gpu, {"x11", false, true, false}, false},
    {"SoftwareAsked", Drawing::Software, {"wayland", true, false, true}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawingChoice, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ChoiceCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
