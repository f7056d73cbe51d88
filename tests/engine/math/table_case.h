// Rows of the math test tables: the value the code computes, the value worked out by hand from the
// formula, and one line saying why that value is right (printed when the row fails).
#pragma once

#include "engine/math/math_types.h"

#include <gtest/gtest.h>

#include <ostream>

namespace math_test {

struct ValueCase
{
    float actual;
    float expected;
    const char* reason;
    float tolerance = 1e-5f;
};

struct VectorCase
{
    engine::Vector3 actual;
    engine::Vector3 expected;
    const char* reason;
};

struct RotationCase
{
    engine::Quaternion actual;
    engine::Quaternion expected;
    const char* reason;
};

struct PredicateCase
{
    bool actual;
    bool expected;
    const char* reason;
};

inline void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.reason;
}
inline void PrintTo(const VectorCase& c, std::ostream* os)
{
    *os << c.reason;
}
inline void PrintTo(const RotationCase& c, std::ostream* os)
{
    *os << c.reason;
}
inline void PrintTo(const PredicateCase& c, std::ostream* os)
{
    *os << c.reason;
}

/// Quaternion from its components in storage order; glm's constructor takes w first.
inline engine::Quaternion Xyzw(float x, float y, float z, float w)
{
    return engine::Quaternion(w, x, y, z);
}

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance,
                       const char* reason)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << reason;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << reason;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << reason;
}

/// Component by component, so the sign of the quaternion counts.
inline void ExpectNear(const engine::Quaternion& actual, const engine::Quaternion& expected, float tolerance,
                       const char* reason)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << reason;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << reason;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << reason;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << reason;
}

} // namespace math_test
