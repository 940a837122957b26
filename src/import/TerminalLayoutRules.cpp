/*
 * Supplies the terminal-type specific parts of DefinitionRules for the SAAT table: the listing
 * query, the checks run before a save, the insert, update and delete statements, and the delete
 * confirmation texts. validate and insert read `entry`, which the window fills from its fields
 * before saving. A refusal names the field to focus (NameField, ProgramField or
 * TransferFileField). Rows are addressed by the TIP column, so update passes the record's stored
 * TIP alongside the edited entry.
 */
#include "TerminalLayoutRules.h"

#include "storage/TDmod.h"

#include <QSqlRecord>

const QString TerminalLayoutRules::NameColumn = QStringLiteral("TIP");

QString TerminalLayoutRules::listSql() const
{
    return QStringLiteral("SELECT * FROM SAAT");
}

bool TerminalLayoutRules::validate(const QSqlRecord *current)
{
    // Blank-only names count as empty, and the duplicate check uses the trimmed text too, so " A "
    // collides with an existing "A"; `current` is handed to isTaken unchanged.
    const QString name = entry.name.trimmed();
    if (name.isEmpty()) {
        return refuse(NameField, QStringLiteral("Eksik Alan Bilgisi"),
                      QStringLiteral("Saat tipi kısmını boş bırakamazsının. Lütfen bir saat tipi giriniz"));
    }
    if (isTaken(QStringLiteral("SAAT"), NameColumn, name, current)) {
        return refuse(
            NameField, QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Girmiş olduğunuz saat tipi zaten var. Lütfen saat tipini değiştirin..."));
    }
    // The columns hold 75 characters; a longer path would be cut and point elsewhere.
    if (entry.programPath.size() > TerminalLayout::PathLength) {
        return refuse(
            ProgramField, QStringLiteral("Dosya Hatası"),
            QStringLiteral("Programın yolu en fazla 75 karakter olabilir. Lütfen programı daha kısa "
                           "bir yoldan seçiniz."));
    }
    if (entry.transferFile.size() > TerminalLayout::PathLength) {
        return refuse(
            TransferFileField, QStringLiteral("Dosya Hatası"),
            QStringLiteral("Aktarım dosyasının yolu en fazla 75 karakter olabilir. Lütfen dosyayı daha "
                           "kısa bir yoldan seçiniz."));
    }
    return true;
}

QVariant TerminalLayoutRules::insert()
{
    TerminalLayouts::insert(dmod(), entry);
    // Returns the trimmed name as the new row's key value, the same column keyColumn reports.
    return entry.name.trimmed();
}

void TerminalLayoutRules::update(const QSqlRecord &current)
{
    TerminalLayouts::update(dmod(), current.value(NameColumn).toString(), entry);
}

void TerminalLayoutRules::removeRow(const QSqlRecord &current)
{
    // The column name is formatted in from the constant, while the key value goes in as a bound
    // parameter.
    dmod().exec(QStringLiteral("DELETE FROM SAAT WHERE %1 = ?").arg(NameColumn), {current.value(NameColumn)});
}

void TerminalLayoutRules::removeAllRows()
{
    // No WHERE clause: every terminal type is removed.
    dmod().exec(QStringLiteral("DELETE FROM SAAT"));
}

QString TerminalLayoutRules::removeQuestion(const QSqlRecord &) const
{
    return QStringLiteral("Seçili olan saat ayarlarını silmek istediğinizden emin misiniz ? ");
}

QString TerminalLayoutRules::removeAllQuestion() const
{
    return QStringLiteral("Tüm saat kayıtlarını silmek istediğinizden emin misiniz ? ");
}
