#pragma once
// The JSON conversions of the save store, and the small time and vector conversions beside them.

#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Storage/RecordJson.h"

struct Vector3Data {
    float X = 0, Y = 0, Z = 0;

    Vector3Data() = default;
    Vector3Data(float x, float y, float z) : X(x), Y(y), Z(z) {}

    template <class V>
    void Reflect(V& v) {
        v.Field("X", X);
        v.Field("Y", Y);
        v.Field("Z", Z);
    }
};

class DataExtentions {
public:
    // The compact stored form of a record.
    template <class T>
    static std::string ToJson(const T& obj) {
        return engine::WriteRecordJson(obj);
    }

    // A new T from JSON text; empty text, text that is not JSON, or a value of the wrong type
    // gives an error (and no object).
    template <class T>
    static engine::Result<T> ToDeserialized(std::string_view json) {
        if (json.empty()) return engine::MakeError("no stored text");
        return engine::ReadRecordJson<T>(json);
    }

    // "hh:mm:ss" of the time span, hours 0-23, fractions dropped, the sign ignored.
    static std::string ToTime(float time);
    // "mm:ss", minutes 0-59.
    static std::string ToTimeShort(float time);

    static Vector3Data ToVectorData(engine::Vec3 vector) { return {vector.x, vector.y, vector.z}; }
    static engine::Vec3 ToVector3(const Vector3Data& vector) { return {vector.X, vector.Y, vector.Z}; }
};
