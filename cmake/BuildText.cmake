# The version and build texts of the string table. The build text names the commit built
# ("1.0.0.0-7a8c4aa"), so that a crash report tells builds apart; without git it is the bare
# number. The tree is configured again whenever HEAD moves.
set(TOLVAN_VERSION_TEXT ${PROJECT_VERSION})
set(TOLVAN_BUILD_TEXT ${PROJECT_VERSION}.0)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    RESULT_VARIABLE tolvan_git_result OUTPUT_VARIABLE tolvan_commit
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(tolvan_git_result EQUAL 0 AND tolvan_commit)
    string(APPEND TOLVAN_BUILD_TEXT -${tolvan_commit})
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE tolvan_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${tolvan_head_log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tolvan_head_log})
    endif()
  endif()
endif()
