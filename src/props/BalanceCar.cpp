/*
 * Supplies the game panel's m_BalanceCarUI object as the pickup's offer.
 */
#include "props/BalanceCar.h"

#include "ui/Panel_Game.h"

engine::GameObject* BalanceCar::Offer(Panel_Game& panel) const { return panel.m_BalanceCarUI; }
