/*
 * Sorts database failures into kinds and derives from the kind a Czech sentence, whether the
 * failure lasts and whether the server is gone. An exception is judged by its type first; what the
 * type leaves open is matched against fragments of the engine's text. The first matching group
 * decides, so a new pattern must be placed with regard to those before it. No state is kept
 * between calls, and an unrecognised text still gets a general answer.
 */
#include "data/ChybaDatabaze.h"

#include "data/PreruseniSpojeni.h"
#include "data/SpojeniServer.h"

#include <QStringList>
#include <initializer_list>

namespace ChybaDatabaze {

namespace {

// One fragment found anywhere in the text is enough, whatever its case. The fragments are read as
// UTF-8, which the accented Czech wordings need.
bool obsahuje(const QString &text, std::initializer_list<const char *> vzory)
{
    for (const char *vzor : vzory) {
        if (text.contains(QString::fromUtf8(vzor), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// One text can fit several kinds, and the order of the tests settles it: with both "No space left
// on device" and "lock conflict" in it, the result is plnyDisk. An empty text matches nothing and
// ends as jina.
Druh druhZpravy(const QString &zprava)
{
    // The operating system's part of an I/O error follows the process's language, so the
    // Czech wording of the C library is recognised beside the English one.
    if (obsahuje(zprava, {"No space left on device", "Disk quota exceeded", "Na zařízení není volné místo",
                          "Překročena disková kvóta", "File too large"}))
        return Druh::plnyDisk;
    if (obsahuje(zprava, {"read-only database", "read only database", "Read-only file system", "Permission denied",
                          "Systém souborů je jen pro čtení", "Přístup odmítnut", "Operace zamítnuta"}))
        return Druh::jenProCteni;
    if (obsahuje(zprava, {"user name and password are not defined", "login failed", "Install incomplete"}))
        return Druh::prihlaseni;
    if (obsahuje(zprava, {"Unable to complete network request", "Failed to establish a connection",
                          "Connection refused", "Connection timed out", "Timeout occurred"}))
        return Druh::neodpovida;
    if (obsahuje(zprava, {"Error reading data from the connection", "Error writing data to the connection",
                          "connection lost to database", "Connection shutdown", "connection shutdown",
                          "Connection reset by peer", "Broken pipe"}))
        return Druh::preruseni;
    if (obsahuje(zprava,
                 {"update conflicts with concurrent update", "lock conflict", "deadlock", "concurrent transaction"}))
        return Druh::konflikt;
    // The engine heads a transliteration failure with its general "string truncation" line.
    if (obsahuje(zprava, {"Cannot transliterate", "Malformed string"}))
        return Druh::znakovaSada;
    // Only the specific lines: the engine heads a division by zero with the same general line.
    if (obsahuje(zprava, {"string right truncation", "numeric value is out of range"}))
        return Druh::prilisDlouhy;
    if (obsahuje(zprava, {"violation of PRIMARY or UNIQUE KEY", "attempt to store duplicate value"}))
        return Druh::duplicita;
    return Druh::jina;
}

// Types come before text because these two exceptions carry facts of their own: whether the server
// stopped answering, and the state of the attach.
Druh druh(const DbError &chyba)
{
    if (const auto *preruseni = dynamic_cast<const PreruseniSpojeni *>(&chyba))
        return preruseni->neodpovida() ? Druh::neodpovida : Druh::preruseni;
    if (const auto *spojeni = dynamic_cast<const SpojeniError *>(&chyba)) {
        switch (spojeni->stav()) {
        case SpojeniServer::Stav::nedostupny:
            return Druh::neodpovida;
        case SpojeniServer::Stav::spatneHeslo:
            return Druh::prihlaseni;
        default:
            // Other states are judged by the server's raw text, because message() of this
            // exception holds the Czech answer meant for the user.
            return druhZpravy(spojeni->zpravaServeru());
        }
    }
    return druhZpravy(chyba.message());
}

// Kinds tied to one row's data or to a passing lock give false: after duplicita or prilisDlouhy
// the next row may well succeed. An unknown failure (jina) counts as passing too.
bool jeTrvala(Druh druh)
{
    switch (druh) {
    case Druh::preruseni:
    case Druh::neodpovida:
    case Druh::plnyDisk:
    case Druh::jenProCteni:
    case Druh::prihlaseni:
        return true;
    default:
        return false;
    }
}

bool jeTrvala(const DbError &chyba)
{
    return jeTrvala(druh(chyba));
}

// Narrower than jeTrvala: a full disk or a refused login lasts too, but there the server is
// present. Any std::exception may be passed, and one that is not a DbError gives false.
bool serverChybi(const std::exception &chyba)
{
    const auto *db = dynamic_cast<const DbError *>(&chyba);
    if (!db)
        return false;
    const Druh d = druh(*db);
    return d == Druh::preruseni || d == Druh::neodpovida;
}

// The server name matters only for preruseni and neodpovida; when it is empty, they use a sentence
// without it.
QString popisDruhu(Druh druh, const QString &server)
{
    // The kinds are all listed without a default, so a compiler that warns about unhandled enum
    // values points here when Druh grows. jina leaves the switch for the general sentence at the
    // end.
    switch (druh) {
    case Druh::preruseni:
        if (!server.isEmpty())
            return PreruseniSpojeni::text(server);
        return QStringLiteral("Spojení se serverem databáze bylo přerušeno. Až bude server opět dostupný, "
                              "zkuste akci znovu.");
    case Druh::neodpovida:
        if (!server.isEmpty())
            return PreruseniSpojeni::textNeodpovida(server);
        return QStringLiteral("Server databáze neodpovídá. Zkontrolujte, že server běží a počítač je v síti, "
                              "a zkuste akci znovu.");
    case Druh::plnyDisk:
        return QStringLiteral("Na disku s databází došlo místo. Uvolněte místo na disku (smažte nepotřebné soubory) "
                              "a zkuste to znovu.");
    case Druh::jenProCteni:
        return QStringLiteral("Do databáze nelze zapisovat: soubor databáze nebo jeho složka je jen pro čtení. "
                              "Povolte zápis (nebo požádejte správce počítače či serveru) a zkuste to znovu.");
    case Druh::prihlaseni:
        return QStringLiteral("Server databáze odmítl přihlášení: jméno uživatele nebo heslo není správné. "
                              "Opravte je v okně Umístění databáze.");
    case Druh::konflikt:
        return QStringLiteral("Stejný záznam právě mění jiný uživatel. Počkejte chvíli a zkuste to znovu.");
    case Druh::prilisDlouhy:
        return QStringLiteral("Zadaný text nebo číslo je delší, než databáze dovoluje. Zkraťte ho a zkuste to znovu.");
    case Druh::znakovaSada:
        return QStringLiteral("Zadaný text obsahuje znak, který databáze neumí uložit (například emotikonu nebo "
                              "písmeno cizí abecedy). Nahraďte ho a zkuste to znovu.");
    case Druh::duplicita:
        return QStringLiteral("Stejná hodnota už je v databázi uložena. Zadejte jinou a zkuste to znovu.");
    case Druh::jina:
        break;
    }
    return QStringLiteral("Databáze akci odmítla. Zkuste to znovu; když se chyba opakuje, obnovte databázi ze zálohy "
                          "nebo se obraťte na správce.");
}

// For a failed attach the server's own words replace message(), which popisChyby already shows as
// the first line. Trimming comes last so that an empty engine text leaves no line break before the
// context number.
QString podrobnosti(const DbError &chyba)
{
    QString text = chyba.message();
    if (const auto *spojeni = dynamic_cast<const SpojeniError *>(&chyba))
        text = spojeni->zpravaServeru();
    if (chyba.context() != 0)
        text += QStringLiteral("\nKód místa v programu: %1").arg(chyba.context());
    return text.trimmed();
}

} // namespace ChybaDatabaze

QString popisChyby(const DbError &chyba)
{
    // A failed attach already carries its own Czech answer, naming the server and the path.
    if (dynamic_cast<const SpojeniError *>(&chyba))
        return chyba.message();
    const auto *preruseni = dynamic_cast<const PreruseniSpojeni *>(&chyba);
    // Only a PreruseniSpojeni can name its server. A lost connection recognised from the text
    // alone passes an empty name and gets the general sentence.
    return ChybaDatabaze::popisDruhu(ChybaDatabaze::druh(chyba), preruseni ? preruseni->server() : QString());
}

QString popisChyby(const QString &zpravaEnginu)
{
    return ChybaDatabaze::popisDruhu(ChybaDatabaze::druhZpravy(zpravaEnginu));
}
