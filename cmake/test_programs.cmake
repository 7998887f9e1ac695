# vantrix_test_program(TARGET PREFIX [SHARDS N] [PROPERTIES name value ...]): the GoogleTest
# program TARGET in CTest, its tests named PREFIX.Suite.Test. A cross build runs its programs
# under the emulator (wine), where each start costs a second or more and the tests cannot be
# listed at build time: there the program runs whole as N shards (GoogleTest's own sharding),
# PREFIX.shard0 to PREFIX.shardN-1, for ctest -j to run side by side.
include(GoogleTest)

function(vantrix_test_program target prefix)
  cmake_parse_arguments(ARG "" "SHARDS" "PROPERTIES" ${ARGN})
  if(NOT CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${target} TEST_PREFIX "${prefix}." DISCOVERY_TIMEOUT 60
                         PROPERTIES ${ARG_PROPERTIES})
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${prefix}.shard${shard} COMMAND ${target})
    set(environment GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${shard})
    if(ARG_PROPERTIES)
      set_tests_properties(${prefix}.shard${shard} PROPERTIES ${ARG_PROPERTIES})
    endif()
    set_property(TEST ${prefix}.shard${shard} APPEND PROPERTY ENVIRONMENT ${environment})
  endforeach()
endfunction()
