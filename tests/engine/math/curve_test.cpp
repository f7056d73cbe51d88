/*
 * Checks how a keyframed curve is evaluated at, between and outside its keys. Rows store a curve
 * and a time rather than a finished result, so Evaluate runs inside the test body. Many of the
 * curves come from ThreeKeys, which builds one fixed shape and passes it through Wrapped to set
 * the two wrap modes. A separate test measures the slopes right next to the keys.
 */
#include "engine/math/curve.h"

#include "tests/engine/math/table_case.h"

#include <cmath>
#include <limits>

namespace {

using engine::AnimationCurve;
using engine::WrapMode;

// Works on its own copy of the curve and returns it, so a table row can set both modes within one
// expression.
AnimationCurve Wrapped(AnimationCurve curve, WrapMode pre, WrapMode post)
{
    curve.SetPreWrapMode(pre);
    curve.SetPostWrapMode(post);
    return curve;
}

// 0 at t 0 leaving with slope 1; 1 at t 2, flat in, slope -1 out; 0.5 at t 3, flat.
AnimationCurve ThreeKeys(WrapMode pre = WrapMode::Clamp, WrapMode post = WrapMode::Clamp)
{
    // A key is time, value, incoming slope, outgoing slope, so the curve has a kink at t 2.
    return Wrapped(AnimationCurve({{0, 0, 0, 1}, {2, 1, 0, -1}, {3, 0.5f, 0, 0}}), pre, post);
}

struct CurveCase
{
    AnimationCurve curve;
    float time;
    float expected;
    const char* reason;
};

// gtest finds this by argument-dependent lookup; without it the row would be printed as raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.reason;
}

const float kInfinity = std::numeric_limits<float>::infinity();

// The three-key curve spans 0 to 3, so its loop period is 3 (4 - 3 = 1), while ping-pong repeats
// after 6 (6 - 4 = 2, 6 - 5 = 1).
const CurveCase kCurveCases[] = {
    {ThreeKeys(), 0, 0, "at the first key"},
    {ThreeKeys(), 2, 1, "at a middle key"},
    {ThreeKeys(), 1, 0.75f, "s 0.5, tangents scaled by the segment length 2: 0.125 * 2 + 0.5 * 1"},
    {ThreeKeys(), 2.5f, 0.625f, "0.5 * 1 + 0.125 * -1 + 0.5 * 0.5"},
    {ThreeKeys(), -5, 0, "before the range: the first key's value"},
    {ThreeKeys(), 10, 0.5f, "after the range: the last key's value"},
    {ThreeKeys(WrapMode::Loop, WrapMode::Loop), 4, 0.75f, "loop: 4 is 1 in the next period"},
    {ThreeKeys(WrapMode::Loop, WrapMode::Loop), -2, 0.75f, "loop backwards: -2 is 1"},
    {ThreeKeys(WrapMode::PingPong, WrapMode::PingPong), 4, 1, "ping-pong: 4 runs back to 2"},
    {ThreeKeys(WrapMode::PingPong, WrapMode::PingPong), 5, 0.75f, "ping-pong: 5 runs back to 1"},
    {ThreeKeys(WrapMode::PingPong, WrapMode::PingPong), -1, 0.75f, "ping-pong mirrors before the start"},
    {ThreeKeys(WrapMode::Clamp, WrapMode::Loop), -1, 0, "the modes before and after are separate"},
    {AnimationCurve::Linear(1, 0, 3, 4), 1.5f, 1, "linear: tangents 2 give a straight line"},
    {Wrapped(AnimationCurve::Linear(1, 0, 3, 4), WrapMode::Clamp, WrapMode::Loop), 4, 2,
     "loop counts from the first key's time: 4 is 2"},
    {AnimationCurve::Linear(2, 7, 2, 9), 5, 7, "equal times: one key, constant"},
    {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f, "flat ends: smooth step, -2/64 + 3/16"},
    {AnimationCurve::Constant(0, 1, 5), 0.3f, 5, "constant between the keys"},
    {AnimationCurve::Constant(0, 1, 5), -3, 5, "and outside them"},
    {AnimationCurve({{4, 2}}), -1, 2, "one key: its value everywhere"},
    {AnimationCurve(), 1, 0, "no keys read 0"},
    {AnimationCurve({{2, 4}, {0, 0}}), 1, 2, "keys given out of order are sorted"},
    {AnimationCurve({{0, 1, 0, kInfinity}, {1, 3}}), 0.5f, 1, "an infinite tangent holds the value (a step)"},
    {AnimationCurve({{0, 1}, {1, 3, kInfinity, 0}}), 0.99f, 1, "on either end of the segment"},
    {AnimationCurve({{0, 1}, {0, 2}, {1, 2}}), 0.5f, 2, "two keys at one time: the later one starts"},
    {ThreeKeys(WrapMode::Loop), std::nanf(""), 0, "a NaN time reads the first key"},
};

class CurveTableTest : public testing::TestWithParam<CurveCase>
{};

TEST_P(CurveTableTest, EvaluatesToTheWorkedValue)
{
    const CurveCase& c = GetParam();
    // EXPECT_NEAR fails on a NaN result, so the NaN-time row also shows that the NaN does not
    // reach the output.
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, CurveTableTest, testing::ValuesIn(kCurveCases));

TEST(AnimationCurveTest, TangentsAreTheSlopeAtTheKeys)
{
    const AnimationCurve curve = ThreeKeys();
    const float h = 1e-3f;
    // The first segment works out to t - t * t / 4, so this quotient is 1 - h / 4 = 0.99975. The
    // tolerance covers that gap and the rounding error that dividing by h magnifies.
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 1.0f, 2e-3f)
        << "leaves the first key at slope 1";
    // The slopes on the two sides of this key are 0 and -1. A centred difference would blend them
    // into about -0.5, so the sides are measured separately.
    EXPECT_NEAR((curve.Evaluate(2) - curve.Evaluate(2 - h)) / h, 0.0f, 2e-3f) << "arrives flat";
    EXPECT_NEAR((curve.Evaluate(2 + h) - curve.Evaluate(2)) / h, -1.0f, 2e-3f) << "leaves at slope -1";
}

} // namespace
