#pragma once

#include "PersonRecordDialog.h"

class LeaveFields;

// "İzin Formu": corrects one leave record of a person; the person stays as it is.
class TIzinDuzeltF : public PersonRecordDialog
{
    Q_OBJECT

public:
    TIzinDuzeltF(Session &session, const QString &card, const QString &firstName, const QString &surname,
                 int sequence, QWidget *parent = nullptr);

    // The personnel window's "Değiştir": checks the leave right, then opens the record. True when it was
    // saved.
    static bool correct(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                        const QString &surname, int sequence);

private:
    void save() override;

    int m_sequence = 0;
    LeaveFields *m_fields = nullptr;
};
