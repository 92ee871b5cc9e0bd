#pragma once
#include "archive/SchedaCliente.h"
#include "ui/CardKit.h"

// What the user's typing does to a box of the customer card, beyond its length limit. The
// import stores its values by the same rules.
inline const TFieldRules<TSchedaCliente::Field> kRegoleClienti[] = {
    {TSchedaClienteLayout::Sesso, {.onEdit = TextRule::Upper}},
    {TSchedaClienteLayout::CodFisc, {.onEdit = TextRule::TrimUpper}},
    {TSchedaClienteLayout::Iban, {.onEdit = TextRule::TrimUpper}},
    {TSchedaClienteLayout::ProvNasc, {.onEdit = TextRule::TrimUpper, .onExit = TextRule::TrimUpper, .resetListOnFocus = true}},
    {TSchedaClienteLayout::ProvRes, {.onEdit = TextRule::TrimUpper, .onExit = TextRule::TrimUpper, .resetListOnFocus = true}},
    {TSchedaClienteLayout::Fax, {.onEdit = TextRule::Trim}},
    {TSchedaClienteLayout::Email, {.onEdit = TextRule::Trim, .onExit = TextRule::Trim}},
    {TSchedaClienteLayout::CapRes, {.onKeyUp = TextRule::Upper}},
    {TSchedaClienteLayout::Carta, {.keys = KeyFilter::DigitsOnly}},
    {TSchedaClienteLayout::PartitaIva, {.keys = KeyFilter::DigitsOnly}},
};

// Whether the card turns what is typed into the field's box into capitals.
inline bool InMaiuscolo(TSchedaCliente::Field field)
{
    auto upper = [](TextRule r) { return r == TextRule::Upper || r == TextRule::TrimUpper; };
    for (const auto &row : kRegoleClienti)
        if (row.field == field)
            return upper(row.rules.onEdit) || upper(row.rules.onKeyUp) || upper(row.rules.onExit);
    return false;
}
