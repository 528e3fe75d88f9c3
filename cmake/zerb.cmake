# One static library per source folder: every .cpp in the folder belongs to it, so a new
# file needs no edit here.
#   zerb_library(<target> [DEPS <targets...>])
function(zerb_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The main of every test program: gtest's, with the file layer's process-wide state set back
# after each test, so that a program run whole is as sound as one test per process.
function(zerb_test_main)
  if(NOT TARGET zerb_test_main)
    add_library(zerb_test_main STATIC ${PROJECT_SOURCE_DIR}/cmake/test_main.cpp)
    target_link_libraries(zerb_test_main PUBLIC zerb_files GTest::gtest)
    target_include_directories(zerb_test_main PRIVATE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

# What every test program is run through, by ctest as by its discovery: the program as a person
# runs it from a shell, with no descriptor open beyond the standard three.
function(zerb_from_a_shell target)
  if(NOT TARGET zerb_from_a_shell)
    add_executable(zerb_from_a_shell ${PROJECT_SOURCE_DIR}/cmake/from_a_shell.cpp)
    set_target_properties(zerb_from_a_shell PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/cmake)
  endif()
  add_dependencies(${target} zerb_from_a_shell)
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/cmake/zerb_from_a_shell)
endfunction()

# One test program per test folder, made of every *_test.cpp in it.
#   zerb_tests(<target> [DEPS <targets...>] [TIMEOUT <seconds a test, 300 unless given>])
function(zerb_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp)
  zerb_test_main()
  add_executable(${target} ${sources} ${support})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} zerb_test_main GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    ZERB_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZERB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZERB_BUILD_DIR="${PROJECT_BINARY_DIR}")
  zerb_from_a_shell(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  # The same program run whole, as one process, once: what a test leaves behind for the next
  # (a notice, a lock, a hook) shows here, where one test per process hides it. Selected with
  # ctest -R '[.]whole$', left out with -E '[.]whole$'. A large program runs in parts, each one
  # process taking every n-th test in the program's order (gtest's shards), so that its tests
  # still follow one another in one process while no single entry grows with the folder: the
  # program folder's in one process, its rows of exchanged folders minutes long, passed its
  # limit on a machine loaded three times its cores. A part for every six test files, so that
  # a folder that grows is cut into more; the parts also run side by side.
  list(LENGTH sources files)
  math(EXPR parts "(${files} + 5) / 6")
  if(parts LESS_EQUAL 1)
    add_test(NAME ${target}.whole COMMAND ${target})
    set_tests_properties(${target}.whole PROPERTIES TIMEOUT 1200)
    zerb_start_first(${target}.whole)
  else()
    math(EXPR last "${parts} - 1")
    foreach(part RANGE ${last})
      math(EXPR shown "${part} + 1")
      set(name ${target}.${shown}of${parts}.whole)
      add_test(NAME ${name} COMMAND ${target})
      set_tests_properties(${name} PROPERTIES TIMEOUT 1200
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${parts};GTEST_SHARD_INDEX=${part}")
      zerb_start_first(${name})
    endforeach()
  endif()
endfunction()

# A fresh tree (every CI run) has no times of its own for ctest to start the longest tests
# first, and runs them in the order they are defined, the app folder's last: its program run
# whole and its walks on a desktop, of minutes, were left running alone at the end. The long
# ones (a program run whole, a set of walks, a repeated run) start first instead, before the
# single tests; a tree's later runs keep that order for them.
#   zerb_start_first(<tests...>)
function(zerb_start_first)
  set_tests_properties(${ARGN} PROPERTIES COST 1000)
endfunction()
