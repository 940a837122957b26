/*
 * Edits the five payroll fields used for penalties: three that penalties are deducted from, one
 * that absence is deducted from, and one that penalties are added to. Load fills every ChoiceBox
 * with the same list of payroll field names and selects the stored code, while save writes the
 * five codes back and then loads again. The array index ties each box to its label, its object
 * name and its position in PenaltyFields, in the order used by both load and save.
 */
#include "TDevcezaF.h"

#include "attendance/PenaltyFields.h"
#include "attendance/Shift.h"
#include "shell/DefinitionRules.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/WindowKit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A static registration binds Commands::Penalties to an opener that runs a new modal dialog.
const WindowRegistration registration(Commands::Penalties, [](Session &session, QWidget *parent) {
    TDevcezaF window(session, parent);
    window.exec();
});

} // namespace

TDevcezaF::TDevcezaF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_dmod(session.dmod())
    , m_dialogs(session.dialogs())
{
    setWindowTitle(QStringLiteral("Ceza Kesintileri"));
    const QStringList labels{
        QStringLiteral("Cezanın Kesileceği Alan 1"), QStringLiteral("Cezanın Kesileceği Alan 2"),
        QStringLiteral("Cezanın Kesileceği Alan 3"), QStringLiteral("Devamsızlığın Kesileceği Alan"),
        QStringLiteral("Cezaların Ekleneceği Alan")};
    const QStringList names{QStringLiteral("deductFrom1"), QStringLiteral("deductFrom2"),
                            QStringLiteral("deductFrom3"), QStringLiteral("absenceFrom"),
                            QStringLiteral("addTo")};
    auto *fields = new QFormLayout;
    // Index i joins labels[i], names[i] and m_fields[i], so the three lists must keep the same
    // order.
    for (int i = 0; i < 5; ++i) {
        m_fields[i] = new ChoiceBox(this);
        m_fields[i]->setObjectName(names.at(i));
        m_fields[i]->setMinimumWidth(200);
        fields->addRow(labels.at(i), m_fields[i]);
    }

    auto *saveButton = new QPushButton(QStringLiteral("K&aydet"), this);
    auto *closeButton = new QPushButton(QStringLiteral("Kapa&t"), this);
    saveButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &TDevcezaF::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(saveButton);
    commands->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(commands);
    load();
}

void TDevcezaF::load()
{
    try {
        const QList<std::pair<int, QString>> entries = loadPayrollFieldNames(m_dmod);
        const PenaltyFields stored = PenaltyFields::load(m_dmod);
        // This order (deductFrom1, deductFrom2, deductFrom3, absenceFrom, addTo) must match the
        // order of the boxes.
        const int codes[] = {stored.deductFrom1, stored.deductFrom2, stored.deductFrom3, stored.absenceFrom,
                             stored.addTo};
        for (int i = 0; i < 5; ++i) {
            m_fields[i]->setEntries(entries);
            m_fields[i]->setCode(codes[i]);
        }
    } catch (const DbError &failure) {
        showDatabaseError(m_dialogs, failure.message());
    }
}

void TDevcezaF::save()
{
    try {
        // The five codes fill PenaltyFields in its member order, which is the same order as the
        // boxes.
        PenaltyFields::save(m_dmod, {m_fields[0]->code(), m_fields[1]->code(), m_fields[2]->code(),
                                     m_fields[3]->code(), m_fields[4]->code()});
    } catch (const DbError &failure) {
        showDatabaseError(m_dialogs, failure.message());
    }
    // The reload runs whether or not the save succeeded. After a failure, the boxes go back to the
    // stored codes and the user's unsaved choices are dropped.
    load();
}
