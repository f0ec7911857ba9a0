// The features of the program, each registering its commands at start-up.
#pragma once

class RegistrPrikazu;

void registrujOblasti(RegistrPrikazu &registr);
