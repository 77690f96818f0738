/*
 * Defines the one packagesFolder string, which stays empty until something assigns it.
 */
#include "parser/packages_folder.h"

std::string packagesFolder;
