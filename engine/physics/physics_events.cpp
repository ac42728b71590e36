// Trigger overlaps and contacts: read from Bullet's manifolds after the step,
// compared with the previous step, then delivered to listeners. Nothing here
// runs inside Bullet; callbacks may change the world freely.
#include <algorithm>

#include "engine/physics/physics_world.h"

namespace eng {

namespace {

constexpr float kContactOffset = 0.01f; // metres: closer than this counts as touching

bool IsTrigger(const btCollisionObject* o) {
    auto k = ObjKind(o->getUserIndex());
    return k == ObjKind::StaticTrigger || k == ObjKind::BodyTrigger;
}

PairKey KeyOf(const ColliderRec* x, const ColliderRec* y) {
    uint64_t a = x->id.Raw(), b = y->id.Raw();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

// Finds or appends the pair in an unsorted list; sorted afterwards.
PairState& Touch(std::vector<PairState>& list, const ColliderRec* x, const ColliderRec* y, bool* added = nullptr) {
    PairKey k = KeyOf(x, y);
    for (auto& p : list)
        if (p.key == k) {
            if (added) *added = false;
            return p;
        }
    PairState s;
    s.key = k;
    bool xFirst = x->id.Raw() == k.a;
    s.a = Handle<Collider>(xFirst ? x->collider : y->collider);
    s.b = Handle<Collider>(xFirst ? y->collider : x->collider);
    list.push_back(std::move(s));
    if (added) *added = true;
    return list.back();
}

void SortByKey(std::vector<PairState>& v) {
    std::sort(v.begin(), v.end(), [](const PairState& x, const PairState& y) { return x.key < y.key; });
}

const PairState* FindSorted(const std::vector<PairState>& v, const PairKey& k) {
    auto it = std::lower_bound(v.begin(), v.end(), k, [](const PairState& p, const PairKey& key) { return p.key < key; });
    return it != v.end() && it->key == k ? &*it : nullptr;
}

// Pairs of `from` whose key is not in `other`.
std::vector<PairState> Missing(const std::vector<PairState>& from, const std::vector<PairState>& other) {
    std::vector<PairState> out;
    for (const auto& p : from)
        if (!FindSorted(other, p.key)) out.push_back(p);
    return out;
}

glm::vec3 BodyPointVelocity(const ColliderRec* c, const glm::vec3& p) {
    const BodyRec* b = c->body;
    if (!b || !b->body || c->trigger) return glm::vec3(0.0f);
    glm::vec3 com = ToGlm(b->body->getCenterOfMassPosition());
    return b->preVelocity + glm::cross(b->preAngular, p - com);
}

// Listeners on a collider's object and on its body's object, in component order.
std::vector<std::pair<Component*, PhysicsListener*>> ListenersOf(Collider* c, const PhysicsWorld& w) {
    std::vector<std::pair<Component*, PhysicsListener*>> out;
    GameObject* objects[2] = {c->gameObject(), nullptr};
    Rigidbody* rb = nullptr;
    if (const ColliderRec* r = w.Find(c)) rb = r->body ? r->body->rb : nullptr;
    else rb = c->attachedRigidbody();
    if (rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
    for (GameObject* g : objects) {
        if (!g || g->IsDestroying()) continue;
        for (auto& comp : g->components())
            if (auto* l = dynamic_cast<PhysicsListener*>(comp.get())) out.push_back({comp.get(), l});
    }
    return out;
}

bool Live(Component* c) { return c->isActiveAndEnabled() && !c->gameObject()->IsDestroying(); }

void SendTrigger(const PhysicsWorld& w, bool enter, Collider* self, Collider* other) {
    for (auto& [comp, l] : ListenersOf(self, w)) {
        if (!Live(comp)) continue;
        if (enter) l->OnTriggerEnter(*other);
        else l->OnTriggerExit(*other);
    }
}

void SendCollision(const PhysicsWorld& w, bool enter, Collider* self, Collider* other, const PairState& s, bool selfIsA) {
    Collision col;
    col.collider = other;
    col.thisCollider = self;
    if (const ColliderRec* r = w.Find(other)) col.rigidbody = r->body && !r->trigger ? r->body->rb : nullptr;
    if (enter) {
        col.relativeVelocity = selfIsA ? s.relativeVelocity : -s.relativeVelocity;
        col.contacts = s.contacts;
        if (!selfIsA)
            for (auto& cp : col.contacts) cp.normal = -cp.normal;
    }
    for (auto& [comp, l] : ListenersOf(self, w)) {
        if (!Live(comp)) continue;
        if (enter) l->OnCollisionEnter(col);
        else l->OnCollisionExit(col);
    }
}

// Both sides of a pair; a side whose collider is gone is skipped.
void SendPair(const PhysicsWorld& w, bool trigger, bool enter, const PairState& s) {
    Collider* a = s.a.Get();
    Collider* b = s.b.Get();
    if (!a || !b) return;
    if (trigger) {
        SendTrigger(w, enter, a, b);
        if ((a = s.a.Get()) && (b = s.b.Get())) SendTrigger(w, enter, b, a);
    } else {
        SendCollision(w, enter, a, b, s, true);
        if ((a = s.a.Get()) && (b = s.b.Get())) SendCollision(w, enter, b, a, s, false);
    }
}

} // namespace

void PhysicsWorld::CollectAndDispatch() {
    std::vector<PairState> trig, touch, seen;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = IsTrigger(o0) || IsTrigger(o1);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderRec* c0 = ColliderOf(o0, pt.m_index0);
            ColliderRec* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const float distance = pt.getDistance();
            if (trigger) {
                if (distance <= 0) Touch(trig, c0, c1);
                continue;
            }
            glm::vec3 where = ToGlm(pt.m_positionWorldOnB);
            bool added = false;
            PairState& s = Touch(seen, c0, c1, &added);
            bool c0IsA = c0->id.Raw() == s.key.a;
            if (added) {
                glm::vec3 v = BodyPointVelocity(c0, where) - BodyPointVelocity(c1, where);
                s.relativeVelocity = c0IsA ? v : -v;
            }
            if (distance <= kContactOffset) {
                PairState& t = Touch(touch, c0, c1);
                glm::vec3 n = ToGlm(pt.m_normalWorldOnB); // from body 1 towards body 0
                t.contacts.push_back({where, c0IsA ? n : -n, distance});
            }
        }
    }
    SortByKey(trig);
    SortByKey(touch);
    SortByKey(seen);
    // A pair keeps the velocity of the step it first showed up in, before the
    // solver slowed it down.
    for (auto& s : seen)
        if (const PairState* old = FindSorted(approaching, s.key)) s.relativeVelocity = old->relativeVelocity;
    for (auto& t : touch)
        if (const PairState* s = FindSorted(seen, t.key)) t.relativeVelocity = s->relativeVelocity;

    for (auto& t : trig)
        if (const PairState* old = FindSorted(triggerPairs, t.key)) t.delivered = old->delivered;
    for (auto& t : touch)
        if (const PairState* old = FindSorted(contactPairs, t.key)) t.delivered = old->delivered;

    std::vector<PairState> trigEnter = Missing(trig, triggerPairs), trigExit = Missing(triggerPairs, trig);
    std::vector<PairState> touchEnter = Missing(touch, contactPairs), touchExit = Missing(contactPairs, touch);
    triggerPairs = std::move(trig);
    contactPairs = std::move(touch);
    approaching = std::move(seen);

    // Exits first, so counters never see a pair twice. An enter goes out only
    // while its pair still stands (a callback may have ended it), and only a
    // pair whose enter went out can report an exit.
    auto deliver = [this](std::vector<PairState>& current, const PairState& s, bool trigger) {
        auto it = std::lower_bound(current.begin(), current.end(), s.key,
                                   [](const PairState& p, const PairKey& k) { return p.key < k; });
        if (it == current.end() || !(it->key == s.key)) return;
        it->delivered = true;
        PairState copy = *it; // the list may change during the callbacks
        SendPair(*this, trigger, true, copy);
    };
    for (auto& s : trigExit)
        if (s.delivered) SendPair(*this, true, false, s);
    for (auto& s : trigEnter) deliver(triggerPairs, s, true);
    for (auto& s : touchExit)
        if (s.delivered) SendPair(*this, false, false, s);
    for (auto& s : touchEnter) deliver(contactPairs, s, false);
}

void PhysicsWorld::DropPairsOf(Collider* c) {
    const uint64_t id = c->Id().Raw();
    auto involves = [id](const PairState& s) { return s.key.a == id || s.key.b == id; };
    std::vector<PairState> trig, touch;
    for (auto& s : triggerPairs)
        if (involves(s) && s.delivered) trig.push_back(s);
    for (auto& s : contactPairs)
        if (involves(s) && s.delivered) touch.push_back(s);
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
    std::erase_if(approaching, involves);
    // Only the side that stays hears about it; `c` is still alive here.
    for (auto& s : trig) {
        bool cIsA = s.key.a == id;
        if (Collider* other = (cIsA ? s.b : s.a).Get()) SendTrigger(*this, false, other, c);
    }
    for (auto& s : touch) {
        bool cIsA = s.key.a == id;
        if (Collider* other = (cIsA ? s.b : s.a).Get()) SendCollision(*this, false, other, c, s, !cIsA);
    }
}

} // namespace eng
