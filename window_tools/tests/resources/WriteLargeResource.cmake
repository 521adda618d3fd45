# Writes the tests' resource script as the build compiles it: test.rc and
# a 70000-byte resource (larger than a resource block can hold), made here
# rather than kept in the tree. Run with -DSCRIPT=<test.rc> -DFOLDER=<out>.
file(MAKE_DIRECTORY ${FOLDER})
string(REPEAT "0123456789" 7000 large)
file(WRITE ${FOLDER}/large.bin "${large}")
file(WRITE ${FOLDER}/test.rc
  "// Written by the build from ${SCRIPT}.\n"
  "#include \"${SCRIPT}\"\n"
  "LARGE DATA \"large.bin\"\n")
