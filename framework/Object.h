// Root of the class hierarchy and the run-time class records that let code
// test what an object really is (IsKindOf) and down-cast it safely.
#pragma once

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* pBase) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

// In the class body: gives the class its own record.
#define DECLARE_DYNAMIC(theClass)                                              \
public:                                                                        \
    static const CRuntimeClass class##theClass;                                \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(theClass, baseClass)                                 \
    const CRuntimeClass theClass::class##theClass = {#theClass,                \
                                                     RUNTIME_CLASS(baseClass)}; \
    const CRuntimeClass* theClass::GetRuntimeClass() const                     \
    {                                                                          \
        return RUNTIME_CLASS(theClass);                                        \
    }

// Checked down-cast: null unless the object is of that class or derived from it.
template <class T>
T* DynamicDowncast(const CRuntimeClass* pClass, CObject* pObject)
{
    return pObject != nullptr && pObject->IsKindOf(pClass) ? static_cast<T*>(pObject) : nullptr;
}

#define DYNAMIC_DOWNCAST(theClass, pObject)                                    \
    DynamicDowncast<theClass>(RUNTIME_CLASS(theClass), pObject)
