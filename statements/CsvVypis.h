#pragma once
// A bank's CSV export read through libcsv with the user's column mapping (MapovaniCsv).
// Quoted fields may hold separators, quotes and line breaks; a field's encoding is checked
// against the mapping's, so a WIN1250 file read as UTF-8 is refused rather than garbled.
// Rows with every field blank are skipped (banks end exports with them).

#include "statements/MapovaniCsv.h"
#include "statements/Pohyb.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CsvVypis
{
public:
    static Vypis zeSouboru(const QString &cesta, const MapovaniCsv &mapovani);
    // nazevSouboru only names the file in messages.
    static Vypis zDat(const QByteArray &data, const QString &nazevSouboru, const MapovaniCsv &mapovani);
    // The first `pocet` rows of the file as fields, header rows included, decoded as the mapping
    // says: what the user looks at while choosing the columns.
    // The statement's own account written above the columns ("Výpis z účtu 19-2000145399/0800",
    // "IBAN: CZ65 0800 ..."): the one number in the form "prefix-number/bank" or IBAN on the
    // lines before the first one that holds a day; empty when there is none or more than one.
    static QString cisloUctu(const QByteArray &data);
    // The encoding the file is read in: UTF-8 whenever its bytes say so (a byte order mark, or
    // letters beyond ASCII that are well-formed UTF-8), else the mapping's. A mapping remembered
    // from a WIN1250 export must not garble the same bank's export once it comes in UTF-8.
    static MapovaniCsv::Kodovani kodovani(const QByteArray &data, const MapovaniCsv &mapovani);
    static QList<QStringList> prvniRadky(const QByteArray &data, const MapovaniCsv &mapovani, int pocet);
};
