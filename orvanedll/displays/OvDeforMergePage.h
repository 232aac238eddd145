#pragma once
// The warp-and-blend page of an output, as the manager's page table holds it.
// No page is made yet; the table only lets the manager drop the pages when a
// project closes.
class OvDeforMergePage
{
public:
    virtual ~OvDeforMergePage() = default;
};
