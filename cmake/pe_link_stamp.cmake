# tw_stamp_link_time(TARGET): once TARGET, a Windows executable, is linked,
# its PE header gets a link time stamp derived from its content
# (cmake/pe_link_stamp.py). The linker writes 0 there
# (cmake/mingw-w64-x86_64.cmake), which scanners flag; a real time would
# make every build another file.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(tw_stamp_link_time target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/pe_link_stamp.py $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
