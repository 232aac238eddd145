#pragma once
// What the media manager needs of a pre-plan that a stage shows: the
// "isusing" flag of its record, set on the pre-plan of the real stage and
// stored with it. Pre-plan items implement it; the manager finds it with a
// cast, so a stage selection of any other item changes no flag.
class OvStagePrePlan
{
public:
    virtual ~OvStagePrePlan() = default;

    virtual bool isUsing() const = 0;
    virtual void setUsing(bool on) = 0;
};
