#pragma once

#include "platform/engine.h"

namespace Norvane {

/// A game's front to the log. Only the `Internal` operations and `DrawLine` reach the engine: the others are silent in
/// this build, whatever they are given. A context is the object that a line is about.
struct Debug {
    using Context = const SceneObject*;

    static bool isDebugBuild() { return Runtime::Current().IsDebugBuild(); }
    static void DisableLogs();
    static void EnableLogs();

    static void InternalLog(std::string_view message, Context = nullptr) { Engine::Log::Info(message); }
    static void InternalLogWarning(std::string_view message, Context = nullptr) { Engine::Log::Warning(message); }
    static void InternalLogError(std::string_view message, Context = nullptr) { Engine::Log::Error(message); }
    // The context's name is the format's only argument.
    static void InternalLogFormat(std::string_view format, Context context = nullptr);
    static void InternalLogWarningFormat(std::string_view format, Context context = nullptr);
    static void InternalLogErrorFormat(std::string_view format, Context context = nullptr);
    static void InternalLogException(const std::exception& exception, Context = nullptr);
    static void InternalLogAssert(const auto&...) {}
    static void InternalLogAssertFormat(const auto&...) {}

    static void Log(const auto&...) {}
    static void LogFormat(const auto&...) {}
    static void LogWarning(const auto&...) {}
    static void LogWarningFormat(const auto&...) {}
    static void LogError(const auto&...) {}
    static void LogErrorFormat(const auto&...) {}
    static void LogException(const auto&...) {}
    static void Assert(const auto&...) {}
    static void AssertFormat(const auto&...) {}
    static void Break() {}

    static void DrawLine(Vec3 a, Vec3 b, Color color = {}, float seconds = 0);
    static void DrawRay(const auto&...) {}

    /// Into pieces of `length` characters, the last one shorter. Throws for a length below 1.
    static std::vector<std::string> Chop(std::string_view value, int length);
};

}  // namespace Norvane
