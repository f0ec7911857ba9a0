// The rows of a statement being imported as the import window's grid shows them: day, amount,
// counterparty, message and the proposal, which the user changes per row (edit role: the index
// of the chosen proposal) or leaves out. An excluded or not importable row is shown grey. The
// proposal's cell is short and counts the row's other proposals; its tooltip gives the whole
// sentence with the amounts and lists the others.
#pragma once

#include "statements/ParovaniPohybu.h"

#include <QAbstractTableModel>

class ImportModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Sloupec { Datum, Castka, Protistrana, Zprava, Navrh, PocetSloupcu };
    // Under Qt::UserRole + 1 the Návrh column gives the texts of all proposals of the row.
    static constexpr int RoleMoznosti = Qt::UserRole + 1;
    // Under Qt::UserRole + 2 the Návrh column gives the mark of the row's other proposals, the
    // end of its text ("(+2 další)"), which the grid keeps in view when it cuts the text short.
    static constexpr int RoleZnacka = Qt::UserRole + 2;

    explicit ImportModel(QObject *parent = nullptr);

    void nastav(const QList<Vypisy::RadekImportu> &radky);
    const QList<Vypisy::RadekImportu> &radky() const { return m_radky; }
    // Space and Delete: a row the import would write is left out, a left-out row taken back.
    void prepniVynechani(int radek);
    // A proposal chosen by hand (a payment from the list of all unpaid ones): the row's own
    // proposal for the same payment when it has one, else the new one added to its proposals.
    void zvolNavrh(int radek, const Vypisy::Navrh &navrh);
    // The chosen proposal changed (a new payment's category, company and note).
    void zmenNavrh(int radek, const Vypisy::Navrh &navrh);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QString textNavrhu(const Vypisy::RadekImportu &r) const;
    static QString znacka(const Vypisy::RadekImportu &r);
    QString popisNavrhu(const Vypisy::RadekImportu &r) const;
    static QString protistrana(const Pohyb &p);
    static QString zprava(const Pohyb &p);

    QList<Vypisy::RadekImportu> m_radky;
};
