# Property lists nested far deeper than any reader may follow, written by fuzz/make-deep-lists
# into DEEP_LISTS_DIR (they are megabytes: too large for the source tree). The tests of the
# readers and the property-list fuzz corpora take them from there.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DEEP_LISTS_DIR ${CMAKE_BINARY_DIR}/deep-lists)
set(deep_list_files
    deep-binary-16-byte-counts deep-binary-16-byte-references
    deep-xml-closing-tags-in-comments deep-xml-closing-tags-in-cdata)
list(TRANSFORM deep_list_files PREPEND ${DEEP_LISTS_DIR}/)
add_custom_command(OUTPUT ${deep_list_files}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/fuzz/make-deep-lists ${DEEP_LISTS_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/make-deep-lists
    COMMENT "Writing the deeply nested property lists")
add_custom_target(deep_lists ALL DEPENDS ${deep_list_files})
