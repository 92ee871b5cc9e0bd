#pragma once
#include <QString>

// The six contact fields that a call takes over from the customer picked for it,
// as the customer archive stores them.
struct TContatto {
    QString cliente;
    QString codFisc;
    QString zona;
    QString email;
    QString telCel;
    QString recapito;
};
