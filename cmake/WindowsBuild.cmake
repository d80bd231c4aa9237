# What the Windows cross-build needs beyond the toolchain file: wx base's libraries
# as the static wx names them, and the header-only libraries Debian installs for the
# build machine, which the cross-compiler does not search.

execute_process(COMMAND ${wxWidgets_CONFIG_EXECUTABLE} --static=yes --libs base
                OUTPUT_VARIABLE VELORA_WX_BASE_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(VELORA_WX_BASE_LIBS UNIX_COMMAND "${VELORA_WX_BASE_LIBS}")

# Only these folders, not /usr/include itself, whose C library headers are Linux's.
set(header_only ${CMAKE_BINARY_DIR}/header-only)
foreach(folder CLI nlohmann)
    if(NOT EXISTS ${header_only}/${folder})
        file(MAKE_DIRECTORY ${header_only})
        file(CREATE_LINK /usr/include/${folder} ${header_only}/${folder} SYMBOLIC)
    endif()
endforeach()
include_directories(SYSTEM ${header_only})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# Windows.h's min and max macros would replace std::min and std::max.
add_compile_definitions(NOMINMAX)

# Headers and libraries of the prefix beside wx (libpng).
include_directories(SYSTEM ${VELORA_WX_MSW_PREFIX}/include)
link_directories(${VELORA_WX_MSW_PREFIX}/lib)

# Files are bytes: every file the C library opens is opened in binary mode, as on
# Linux (Windows' default text mode would turn line ends into CR LF and stop reading
# at a Ctrl+Z byte).
add_link_options(/usr/${VELORA_MINGW}/lib/binmode.o)
# A descriptor that no child process inherits, as O_CLOEXEC asks on Linux.
add_compile_definitions(O_CLOEXEC=_O_NOINHERIT)
# localtime_r and gmtime_r, which MinGW-w64 gives on request.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS)
