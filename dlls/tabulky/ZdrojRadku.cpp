#include "dlls/tabulky/ZdrojRadku.h"

#include <QMetaMethod>

namespace {
const char *const kMetodaKopie = "kopieProExport()";
const char *const kVlastnostChyba = "chybaCteni";
} // namespace

ZdrojRadku::ZdrojRadku(QAbstractItemModel *modelMrizky) : m_modelMrizky(modelMrizky) { }

ZdrojRadku::~ZdrojRadku() = default;

bool ZdrojRadku::otevri()
{
    const QMetaObject *meta = m_modelMrizky->metaObject();
    const int metoda = meta->indexOfMethod(QMetaObject::normalizedSignature(kMetodaKopie).constData());
    if (metoda < 0) {
        m_model = m_modelMrizky;
        return true;
    }
    QAbstractItemModel *kopie = nullptr;
    const bool zavolano = meta->method(metoda).invoke(m_modelMrizky, Qt::DirectConnection,
                                                      Q_RETURN_ARG(QAbstractItemModel *, kopie));
    if (!zavolano || !kopie) {
        m_chyba = QStringLiteral("Data přehledu se nepodařilo načíst.");
        return false;
    }
    kopie->setParent(nullptr);
    m_kopie.reset(kopie);
    m_model = kopie;
    return true;
}

// Fetches the next batch; after it `*row` is where reading goes on. False when nothing came.
bool ZdrojRadku::nactiDalsi(int *row)
{
    if (!m_model->canFetchMore(QModelIndex()))
        return false;
    bool nahrazeno = false;
    const auto spojeni = QObject::connect(m_model, &QAbstractItemModel::modelReset, [&nahrazeno] { nahrazeno = true; });
    const int predtim = m_model->rowCount();
    m_model->fetchMore(QModelIndex());
    QObject::disconnect(spojeni);
    if (nahrazeno) {
        *row = 0;
        return m_model->rowCount() > 0;
    }
    return m_model->rowCount() > predtim;
}

bool ZdrojRadku::projdi(const std::function<bool(int row)> &radek)
{
    int row = 0;
    for (;;) {
        for (; row < m_model->rowCount(); ++row)
            if (!radek(row))
                return false;
        if (!nactiDalsi(&row))
            break;
    }
    const QString chybaCteni = m_model->property(kVlastnostChyba).toString();
    if (!chybaCteni.isEmpty()) {
        m_chyba = chybaCteni;
        return false;
    }
    return true;
}
