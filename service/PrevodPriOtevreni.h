// Opening a book of another schema version: an older one is upgraded after a backup copy,
// with a notice before and after; a newer one is refused. Each told in Czech.
#pragma once

class HlavniOkno;

namespace PrevodPriOtevreni {

// `verze` as read from the open book. False when the book must not be used: the caller
// closes it and goes on without a database.
bool Proved(HlavniOkno &hlavni, int verze);

} // namespace PrevodPriOtevreni
