#include "UMericePrehled.h"

#include "HtmlCombo.h"

TFormMericePrehled::TFormMericePrehled(QWidget *parent)
    : TFormPrehled(QStringLiteral("Přehled měřičů"), QStringLiteral("id_meric_energie"), parent)
{
    hcAktivni = pridejFiltr(QStringLiteral("&Filtr Aktivni:"), QStringLiteral("hcAktivni"));
    hcEnergie = pridejFiltr(QStringLiteral("Energie:"), QStringLiteral("hcEnergie"));
    pridejSloupec(QStringLiteral("nazev"), QStringLiteral("Název"));
    pridejSloupec(QStringLiteral("nazevenergie"), QStringLiteral("Energie"));
    pridejSloupec(QStringLiteral("aktivni"), QStringLiteral("Aktivní"), Qt::AlignCenter);
    NaplnFiltry();
}

void TFormMericePrehled::NaplnFiltry()
{
    TFormPrehled::NaplnFiltry();
    naplnFiltrZDatabaze(hcEnergie, QStringLiteral("všechny energie"),
                        QStringLiteral("SELECT * FROM typ_energie WHERE aktivni = 'A' ORDER BY nazev"),
                        QStringLiteral("id_typ_energie"), QStringLiteral("Nepořadilo se připravit seznam položek."));
}

QStringList TFormMericePrehled::pevneRadky() const
{
    return {QStringLiteral("SELECT E.nazev as nazevenergie, M.*"), QStringLiteral("FROM typ_energie E, meric_energie M"),
            QStringLiteral("WHERE  E.id_typ_energie = M.id_typ_energie")};
}

void TFormMericePrehled::PridejPodminky()
{
    pridejPodminkuAktivni(QStringLiteral("M.aktivni"));
    if (hcEnergie->currentIndex() > 0) {
        QPrehled().add(QStringLiteral("AND M.id_typ_energie = :PTyp "));
        QPrehled().setParam(QStringLiteral("PTyp"), hcEnergie->Value().toInt());
    }
}

void TFormMericePrehled::PridejRazeni()
{
    QPrehled().add(QStringLiteral("ORDER BY E.nazev, M.nazev"));
}

void TFormMericePrehled::zrusFiltry()
{
    hcAktivni->setCurrentIndex(0);
}
