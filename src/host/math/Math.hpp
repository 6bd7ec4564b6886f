#pragma once
#include "host/math/Color.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace host::math {

constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
constexpr float Epsilon = 1e-5f;

// Scalars -------------------------------------------------------------------
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);           // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);    // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);             // t wrapped into [0, length)
float PingPong(float t, float length);           // 0 → length → 0 …
float DeltaAngle(float current, float target);   // shortest signed difference in degrees
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float Sign(float v);                             // 1 for v >= 0, else -1
bool Approximately(float a, float b);
float Round(float v);                            // halves to even: 0.5 → 0, 1.5 → 2, 2.5 → 2
int RoundToInt(float v);                         // halves to even
int FloorToInt(float v);
int CeilToInt(float v);
float SmoothStep(float from, float to, float t);

// Vectors -------------------------------------------------------------------
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t);
glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
float Angle(glm::vec3 from, glm::vec3 to);       // unsigned, degrees
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);
glm::vec3 Normalized(glm::vec3 v);               // zero stays zero

// Colours -------------------------------------------------------------------
Color Lerp(Color a, Color b, float t);
Color HSVToRGB(float h, float s, float v);       // all in [0, 1]

// Rotations -----------------------------------------------------------------
// Euler angles are degrees, applied about z, then x, then y (q = qy * qx * qz).
glm::quat Euler(glm::vec3 degrees);
glm::quat Euler(float x, float y, float z);
glm::vec3 EulerAngles(glm::quat q);              // each in [0, 360)
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Normalised linear blend with t clamped: "moves towards by a factor".
glm::quat Lerp(glm::quat a, glm::quat b, float t);
glm::quat Slerp(glm::quat a, glm::quat b, float t);
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);
float Angle(glm::quat a, glm::quat b);           // degrees
// Rotation whose +z looks along forward with +y as close to up as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
constexpr glm::quat Identity() { return glm::quat(1, 0, 0, 0); }

}  // namespace host::math
