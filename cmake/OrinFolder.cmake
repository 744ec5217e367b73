# Each source folder gives two static libraries: orin_<name> from its own
# *.cpp (standard library, POSIX and platform/ only, no Qt Widgets) and
# orin_<name>_ui from ui/*.cpp (Qt Widgets). Linking enforces the layers.
function(orin_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB pure_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  if(pure_sources)
    add_library(orin_${name} STATIC ${pure_sources})
  else()
    add_library(orin_${name} INTERFACE)
  endif()
  if(pure_sources)
    target_include_directories(orin_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(orin_${name} PUBLIC ${ARG_DEPS})
  else()
    target_include_directories(orin_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(orin_${name} INTERFACE ${ARG_DEPS})
  endif()
  if(ui_sources)
    # moc reruns in an existing build only when a file it read changes, so a
    # header added later would never be moc'ed. moc also reads this generated
    # list of the folder's files, which changes whenever a file comes or goes.
    file(GLOB ui_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
    list(JOIN ui_headers "\n// " file_list)
    set(file_list_header ${CMAKE_CURRENT_BINARY_DIR}/orin_${name}_ui_files.h)
    file(CONFIGURE OUTPUT ${file_list_header} CONTENT "// ${file_list}\n")
    add_library(orin_${name}_ui STATIC ${ui_sources} ${file_list_header})
    set_target_properties(orin_${name}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
    target_include_directories(orin_${name}_ui PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(orin_${name}_ui PUBLIC orin_${name} ${ARG_UI_DEPS} Qt6::Widgets)
  endif()
endfunction()

# One test program per test folder: tests/<name>/*.cpp runs without Qt,
# tests/<name>/ui/*.cpp runs with a QApplication on the offscreen platform.
function(orin_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS;UI_LIBS" ${ARGN})
  file(GLOB pure_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  foreach(kind pure ui)
    if(kind STREQUAL "pure")
      set(sources ${pure_sources})
      set(target ${name}_tests)
      set(libs ${ARG_LIBS} orin_test_main)
    else()
      set(sources ${ui_sources})
      set(target ${name}_ui_tests)
      set(libs ${ARG_UI_LIBS} orin_test_main_qt)
    endif()
    if(sources)
      add_executable(${target} ${sources})
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      target_link_libraries(${target} PRIVATE ${libs} GTest::gtest GTest::gmock)
      target_compile_definitions(${target} PRIVATE
        ORIN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        ORIN_BINARY_DIR="${CMAKE_BINARY_DIR}/bin")
      gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endforeach()
endfunction()
