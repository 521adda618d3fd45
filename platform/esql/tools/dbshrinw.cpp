/*
 * Hands its name and arguments to DatabaseToolMain, returning its exit code.
 */
#include "esql/DatabaseFile.h"

int main(int argc, char** argv) { return tv::esql::DatabaseToolMain("dbshrinw", argc, argv); }
