find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Wraps pkg-config modules as Kestro::<name>. Their compiler flags are left out of the target on purpose: every
# source is compiled with the same flags, so that all can share one precompiled header.
function(kestro_dependency name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    add_library(Kestro::${name} INTERFACE IMPORTED)
    target_include_directories(Kestro::${name} INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(Kestro::${name} INTERFACE ${${name}_LINK_LIBRARIES} Threads::Threads)
endfunction()

kestro_dependency(Fmt fmt)
kestro_dependency(Spdlog spdlog)
kestro_dependency(Sdl sdl2 SDL2_ttf SDL2_image)
# SDL's window on X11 is watched through Xlib, whose default handlers end the process when the window goes away.
kestro_dependency(X11 x11)
kestro_dependency(Gles glesv2)
kestro_dependency(ImGui imgui stb)
kestro_dependency(OpenSsl libcrypto)
kestro_dependency(Zlib zlib)
kestro_dependency(Curl libcurl)
kestro_dependency(Icu icu-i18n icu-uc)
kestro_dependency(Sqlite sqlite3)
kestro_dependency(Httplib cpp-httplib)
add_compile_definitions(SPDLOG_SHARED_LIB SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL GLM_FORCE_CTOR_INIT)

if(KESTRO_TESTS)
    kestro_dependency(GoogleTest gmock gtest_main gtest)
    kestro_dependency(Benchmark benchmark)
endif()
