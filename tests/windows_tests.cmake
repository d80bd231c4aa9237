# The core tests of the Windows build, run under Wine by scripts/test-windows:
# GoogleTest built from Debian's sources, the units whose behaviour is the same on
# both systems, and the Windows platform layer. Tests of Linux's own files, ports
# and windows stay in the Linux build.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Wine sees the build machine's root as drive Z:.
set(VELORA_TEST_DATA_DIR Z:${CMAKE_CURRENT_SOURCE_DIR}/data)

add_executable(test_core_windows
    analysis/test_artifact_ranges.cpp
    analysis/test_criteria_input.cpp
    analysis/test_run_scan.cpp
    analysis/test_session_analysis.cpp
    data/test_csv_export.cpp
    data/test_more_info.cpp
    data/test_new_session_entries.cpp
    data/test_patient_entries.cpp
    data/test_session_data.cpp
    data/test_session_header.cpp
    data/test_session_load.cpp
    data/test_start_time.cpp
    data/windows/test_data_folders_windows.cpp
    data/windows/test_output_file_windows.cpp
    device/test_reader_message.cpp
    device/test_recording_receiver.cpp
    device/windows/test_comm_settings.cpp
    device/windows/test_usb_hardware_id.cpp
    interchange/test_csv_import.cpp
    interchange/test_csv_time.cpp
    interchange/test_recording_open.cpp
    library/windows/test_file_facts_windows.cpp
)
target_compile_options(test_core_windows PRIVATE ${VELORA_WARNINGS})
target_compile_definitions(test_core_windows PRIVATE VELORA_TEST_DATA_DIR="${VELORA_TEST_DATA_DIR}")
target_link_libraries(test_core_windows PRIVATE velora_core gtest_main gmock)
