/*
 * Gives a collaborator direct access to its calculator's members, so the calculator must outlive
 * it.
 */
#include "qvCalObj_part.h"

#include "qvCalObj.h"

TTapePart::TTapePart(TCalculator &calc)
    : m_calc(calc), m_grid(calc.m_grid), m_rows(calc.m_rows), m_structure(calc.m_structure),
      m_layout(calc.m_layout), m_settings(calc.m_settings), m_mediator(calc.m_mediator), m_work(calc.m_work)
{
}
