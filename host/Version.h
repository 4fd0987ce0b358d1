/*
 * Exposes the TARNIC_VERSION macro as a typed compile-time text constant.
 */
#pragma once
namespace Tarnic::Shading {
constexpr const char* ModuleVersion = TARNIC_VERSION;
}
