// The ribbon made from the registered commands: its tabs, the groups of each tab in their order
// and the buttons of each group in theirs, each button with its caption, size, key tip and
// picture as its feature declared them.
#pragma once

class RegistrPrikazu;
class Ribbon;
class SadaPrikazu;

void postavRibbon(Ribbon &ribbon, const RegistrPrikazu &registr, const SadaPrikazu &prikazy);
