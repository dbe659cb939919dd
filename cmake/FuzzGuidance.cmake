# What guides the fuzzer: every file is compiled with the list of code whose coverage is left out, which says why.
set(list ${PROJECT_SOURCE_DIR}/tests/fuzz/coverage-ignorelist.txt)
file(MD5 ${list} digest)
# Copied under a name made of its contents: the compiler cache knows only the command, which thus changes with it.
set(copy ${PROJECT_BINARY_DIR}/coverage-ignorelist-${digest}.txt)
configure_file(${list} ${copy} COPYONLY)
add_compile_options(-fsanitize-coverage-ignorelist=${copy})
